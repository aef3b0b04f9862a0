#pragma once

#include <QDialog>

// The table-of-contents split dialog.
class TContentsForm : public QDialog {
    Q_OBJECT

public:
    explicit TContentsForm(QWidget* parent = nullptr);
};
