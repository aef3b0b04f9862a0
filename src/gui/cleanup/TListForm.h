#pragma once

#include <QDialog>

// The list of names and abbreviations of a text.
class TListForm : public QDialog {
    Q_OBJECT

public:
    explicit TListForm(QWidget* parent = nullptr);
};
