#pragma once

#include <QDialog>
#include <QStringList>

class Prompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

// "Пакетная обработка файлов": the text files of one folder to process, the output folder and
// how to save. The paragraph batch hides the size controls for its run.
class TBatchForm : public QDialog {
    Q_OBJECT

public:
    TBatchForm(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    QLineEdit* DirectoryEdit1 = nullptr;   // "Сохранять в папке"
    QToolButton* DirectoryButton = nullptr;
    QPushButton* FilesButton = nullptr;    // "Файлы"
    QListWidget* FileListing = nullptr;    // *.txt files of FileListingFolder
    QCheckBox* SplitCheckBox = nullptr;    // "Разбить на файл(ы) по "
    QSpinBox* SizeSpinEdit = nullptr;
    QLabel* SizeLabel = nullptr;           // "кбайт."
    QCheckBox* WholeCheckBox = nullptr;    // "Сохранять файлы без разбиения"
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    QString FileListingFolder;  // the folder whose files the list shows
    QStringList SelectedFiles;  // full paths, rebuilt on OK
    QString SaveFolder;         // the output folder, kept while the program runs

    // Shows or hides the two check boxes, the number field and its label.
    void setSaveOptionsVisible(bool visible);

    // "Файлы": asks for files, then ShowChosenFiles.
    void FilesButtonClick();
    // The list after the files dialog: two or more files as chosen; one file alone or, unless
    // the user answers "no", every *.txt file of its folder.
    void ShowChosenFiles(const QStringList& paths);
    void OkBitBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showFolder(const QString& folder);
    void chooseSaveFolder();

    Prompts& prompts_;
};
