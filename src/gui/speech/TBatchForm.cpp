/*
 * Builds the batch dialog: a save-folder field with a browse button, a list of file names from one
 * folder, the split and whole-file save options, and OK and Cancel. The list holds bare file names
 * and FileListingFolder holds their folder; showFolder and ShowChosenFiles always set the two
 * together, and OkBitBtnClick joins them back into full paths in SelectedFiles. SaveFolder is
 * copied into the field on each show and read back from it on OK, so one form object keeps it
 * between runs. Prompts supplies every file, folder and yes/no dialog.
 */
#include "speech/TBatchForm.h"

#include "app/Prompts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TBatchForm::TBatchForm(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("BatchForm"));
    setWindowTitle(QStringLiteral("Пакетная обработка файлов"));
    resize(560, 420);

    auto* layout = new QVBoxLayout(this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Сохранять в папке"), this));
    DirectoryEdit1 = new QLineEdit(this);
    DirectoryEdit1->setObjectName(QStringLiteral("DirectoryEdit1"));
    DirectoryButton = new QToolButton(this);
    DirectoryButton->setObjectName(QStringLiteral("DirectoryButton"));
    DirectoryButton->setText(QStringLiteral("..."));
    FilesButton = new QPushButton(QStringLiteral("Файлы"), this);
    FilesButton->setObjectName(QStringLiteral("FilesButton"));
    folderRow->addWidget(DirectoryEdit1, 1);
    folderRow->addWidget(DirectoryButton);
    folderRow->addWidget(FilesButton);
    layout->addLayout(folderRow);

    FileListing = new QListWidget(this);
    FileListing->setObjectName(QStringLiteral("FileListing"));
    // Several rows may be selected; on OK a non-empty selection limits the files taken.
    FileListing->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(FileListing, 1);

    auto* sizeRow = new QHBoxLayout;
    SplitCheckBox = new QCheckBox(QStringLiteral("Разбить на файл(ы) по "), this);
    SplitCheckBox->setObjectName(QStringLiteral("SplitCheckBox"));
    SizeSpinEdit = new QSpinBox(this);
    SizeSpinEdit->setObjectName(QStringLiteral("SizeSpinEdit"));
    // The size is in kilobytes, per the label after the field.
    SizeSpinEdit->setRange(5, 60);
    SizeSpinEdit->setValue(10);
    SizeLabel = new QLabel(QStringLiteral("кбайт."), this);
    sizeRow->addWidget(SplitCheckBox);
    sizeRow->addWidget(SizeSpinEdit);
    sizeRow->addWidget(SizeLabel);
    sizeRow->addStretch(1);
    layout->addLayout(sizeRow);
    WholeCheckBox = new QCheckBox(QStringLiteral("Сохранять файлы без разбиения"), this);
    WholeCheckBox->setObjectName(QStringLiteral("WholeCheckBox"));
    WholeCheckBox->setChecked(true);
    layout->addWidget(WholeCheckBox);

    auto* buttons = new QDialogButtonBox(this);
    OkBitBtn = buttons->addButton(QDialogButtonBox::Ok);
    OkBitBtn->setObjectName(QStringLiteral("OkBitBtn"));
    OkBitBtn->setDefault(true);
    CancelBitBtn = buttons->addButton(QDialogButtonBox::Cancel);
    CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));
    layout->addWidget(buttons);

    connect(FilesButton, &QPushButton::clicked, this, &TBatchForm::FilesButtonClick);
    connect(DirectoryButton, &QToolButton::clicked, this, &TBatchForm::chooseSaveFolder);
    connect(OkBitBtn, &QPushButton::clicked, this, &TBatchForm::OkBitBtnClick);
    // Cancel leaves SelectedFiles and SaveFolder as the previous OK left them.
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The list starts on the program's folder, shown empty.
    showFolder(programFolder);
    // FileListingFolder keeps the program folder, so the files dialog opens there even though the
    // list is empty.
    FileListing->clear();
}

void TBatchForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show, so a folder typed before a Cancel is replaced by the last value accepted
    // with OK.
    DirectoryEdit1->setText(SaveFolder);
    // Centres the dialog on the available area of its screen; if the dialog has no screen yet, it
    // stays where it is.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TBatchForm::setSaveOptionsVisible(bool visible)
{
    SplitCheckBox->setVisible(visible);
    SizeSpinEdit->setVisible(visible);
    SizeLabel->setVisible(visible);
    WholeCheckBox->setVisible(visible);
}

void TBatchForm::showFolder(const QString& folder)
{
    // The folder is recorded before listing, so it is set even when the folder is missing or has
    // no text files and the list comes out empty.
    FileListingFolder = folder;
    FileListing->clear();
    // Only plain files matching *.txt, sorted by name; subfolders are left out.
    FileListing->addItems(QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name));
}

void TBatchForm::chooseSaveFolder()
{
    // The browser starts at the folder now in the field; an empty result means the user cancelled,
    // and the field is left unchanged.
    const QString folder = prompts_.folderName(this, QString(), DirectoryEdit1->text());
    if (!folder.isEmpty())
        DirectoryEdit1->setText(folder);
}

void TBatchForm::FilesButtonClick()
{
    // The filter also offers all files, so names without .txt can reach the list this way.
    const QStringList paths =
        prompts_.openFileNames(this, QStringLiteral("Выберите один или несколько файлов"), FileListingFolder,
                               QStringLiteral("Файлы txt (*.txt);;Все файлы (*)"));
    if (!paths.isEmpty())
        ShowChosenFiles(paths);
}

void TBatchForm::ShowChosenFiles(const QStringList& paths)
{
    // Every name is stored relative to the folder of the first path.
    const QString folder = QFileInfo(paths.first()).absolutePath();
    // Example: choosing a.txt and b.txt lists exactly those two names, without asking anything.
    if (paths.size() >= 2) {
        FileListingFolder = folder;
        FileListing->clear();
        for (const QString& path : paths)
            FileListing->addItem(QFileInfo(path).fileName());
        return;
    }
    // With one file, "yes" replaces the list with every *.txt file of that folder, and "no" lists
    // the chosen file alone.
    const bool all = prompts_.question(this, QStringLiteral("Выбор файлов"),
                                       QStringLiteral("Выбран только один файл. Выбрать все файлы?"));
    if (all) {
        showFolder(folder);
    } else {
        FileListingFolder = folder;
        FileListing->clear();
        FileListing->addItem(QFileInfo(paths.first()).fileName());
    }
}

void TBatchForm::OkBitBtnClick()
{
    SelectedFiles.clear();
    // Example: with a.txt, b.txt and c.txt listed and only b.txt selected, SelectedFiles gets only
    // the folder joined with b.txt; with nothing selected, it gets all three.
    const bool noneSelected = FileListing->selectedItems().isEmpty();
    for (int row = 0; row < FileListing->count(); ++row) {
        const QListWidgetItem* item = FileListing->item(row);
        if (noneSelected || item->isSelected())
            SelectedFiles.append(FileListingFolder + QDir::separator() + item->text());
    }
    // The folder is taken as typed; nothing here checks that it exists.
    SaveFolder = DirectoryEdit1->text();
    accept();
}
