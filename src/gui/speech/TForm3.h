#pragma once

#include "text/Lines.h"

#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

class Prompts;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// "Просмотр и сохранение": previews a prepared text and writes it whole or as part files.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(Prompts& prompts, QWidget* parent = nullptr);

    // The lines of the document after preparation; what the dialog shows and writes.
    verbonik::Lines PreparedLines;
    int SplitSize = 10;  // kilobytes per part for the next split
    // What the last split found of an earlier batch of its name cut short; empty when nothing.
    std::string LastPartsCutShort;
    // The file the save dialog proposes (the book's folder and name); "*.txt" when empty.
    QString ProposedFileName;

    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* SplitCheckBox = nullptr;
    QSpinBox* SizeSpinEdit = nullptr;
    QPushButton* SaveBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    // Paragraph pauses and hyphen joins in PreparedLines.
    void CheckAbzac();
    void SetSpliteSize(int size);
    // Writes PreparedLines as parts of SplitSize (split) or whole; returns the files written.
    std::vector<std::filesystem::path> SpliteCurrentWindow(const QString& fileName, bool split);
    // The preview shows PreparedLines (a line of more than 10 000 characters in pieces).
    void showPreparedLines();

    // "Сохранить": asks for a file name, then SaveTo.
    void SaveBitBtnClick();
    // Writes to `fileName` as the controls say, reports it and closes the dialog.
    void SaveTo(const QString& fileName);

private:
    Prompts& prompts_;
};
