#pragma once

#include <QDialog>

class QTextBrowser;

// "Руководство": the user's guide, "Как подготовить книгу", as the README has it, with its
// pictures; it comes with the program, so it reads offline. It does not block the main window.
class GuideWindow : public QDialog {
    Q_OBJECT

public:
    explicit GuideWindow(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};
