#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "О программе": the icon, the product name, the versions and the year; it does not block
// the main window.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductNameLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* LibraryVersionLabel = nullptr;
    QLabel* YearLabel = nullptr;
    QPushButton* OKButton = nullptr;
};
