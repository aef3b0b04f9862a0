#pragma once

#include <QDialog>

// The words dialog of the clean-ups.
class TWordsListForm : public QDialog {
    Q_OBJECT

public:
    explicit TWordsListForm(QWidget* parent = nullptr);
};
