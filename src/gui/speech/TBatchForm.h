#pragma once

#include <QDialog>

// The batch dialog of phoneme replacement.
class TBatchForm : public QDialog {
    Q_OBJECT

public:
    explicit TBatchForm(QWidget* parent = nullptr);
};
