#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The settings dialog.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    // The homograph list file, relative to the program's folder.
    QLineEdit* LabeledEdit1 = nullptr;
    // Open and save dialogs start in the program's folder.
    QCheckBox* OpenFileCheckBox = nullptr;
};
