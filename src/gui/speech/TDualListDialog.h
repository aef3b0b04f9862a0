#pragma once

#include <QDialog>

// The order of the active PLS dictionaries.
class TDualListDialog : public QDialog {
    Q_OBJECT

public:
    explicit TDualListDialog(QWidget* parent = nullptr);
};
