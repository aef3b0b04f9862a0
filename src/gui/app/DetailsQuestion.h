#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// A question with a long list under it: the short text above, the list in a scrollable area,
// "Да" and "Нет". It fits a small screen (1024 × 600) whatever the list's length.
class DetailsQuestion : public QDialog {
    Q_OBJECT

public:
    DetailsQuestion(QWidget* parent, const QString& caption, const QString& text, const QString& details);

    QLabel* Text = nullptr;
    QPlainTextEdit* Details = nullptr;

    QSize sizeHint() const override;
};
