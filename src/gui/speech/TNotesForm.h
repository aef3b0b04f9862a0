#pragma once

#include <QDialog>

// The notes insertion dialog.
class TNotesForm : public QDialog {
    Q_OBJECT

public:
    explicit TNotesForm(QWidget* parent = nullptr);
};
