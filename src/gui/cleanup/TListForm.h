#pragma once

#include <QDialog>

class Prompts;
class QPlainTextEdit;
class QPushButton;

// "Список названий, имен и аббревиатур": the names of a text, to read, edit and save.
class TListForm : public QDialog {
    Q_OBJECT

public:
    TListForm(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Сохранить"
    QPushButton* BitBtn2 = nullptr;  // "&Выход"

    // Asks for a file and writes the lines of Memo1 to it; the dialog then closes.
    void BitBtn1Click();

private:
    Prompts& prompts_;
    QString programFolder_;
};
