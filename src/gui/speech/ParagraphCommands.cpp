// "Отделить абзац пустой строкой", for the open document and for a batch of files.
#include "app/Forms.h"
#include "app/LongCommand.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "speech/TBatchForm.h"

#include "cleanup/Paragraphs.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "text/Lines.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

// Puts the view on the document's page, then applies indentedParagraphEdits to the view's text and
// tells how many paragraphs were separated.
void TForm1::SeperateParagraphMenuItemClick()
{
    WorkList.clear();
    if (PageControl1->currentWidget() != FileTabSheet) {
        PageControl1->setCurrentWidget(FileTabSheet);
        // Lets the tab change be handled before the view is read.
        QApplication::processEvents();
    }
    // The view holds the document, with whatever the user typed into it.
    LongCommand busy = startLongCommand(QString());
    setViewWrapped(true);
    const std::size_t separated = changeViewText(verbonik::indentedParagraphEdits);
    setStatus(QStringLiteral("Отделено абзацев: ") + QString::number(separated));
}

void TForm1::RedLinePacketMenuItemClick()
{
    // The batch dialog opens without its save options. They are shown again both after it and when
    // an exception passes through, which is then rethrown.
    BatchForm->setSaveOptionsVisible(false);
    try {
        if (prompts().execDialog(BatchForm) == QDialog::Accepted)
            RedLinePacket();
    } catch (...) {
        BatchForm->setSaveOptionsVisible(true);
        throw;
    }
    BatchForm->setSaveOptionsVisible(true);
    prompts().notice(this, QStringLiteral("Пакетная обработка завершена"));
}

void TForm1::RedLinePacket()
{
    // A blank folder stops the run before any file is read.
    if (BatchForm->SaveFolder.trimmed().isEmpty()) {
        prompts().notice(this, QStringLiteral("Укажите папку для сохранения файлов."));
        return;
    }
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    LongCommand busy = startLongCommand(QString());
    for (const QString& path : BatchForm->SelectedFiles) {
        setStatus(QStringLiteral("Обрабатывается файл: ") + path);
        QApplication::processEvents();
        // A failure while reading or writing throws out of the loop, and the files after it are
        // not processed.
        const std::string bytes = verbonik::readFileBytes(QFile::encodeName(path).toStdString());
        // Each result goes to SaveFolder under its source's file name, so a folder holding the
        // sources has them replaced.
        const QString output = QDir(BatchForm->SaveFolder).filePath(QFileInfo(path).fileName());
        verbonik::writeFileAtomically(QFile::encodeName(output).toStdString(), verbonik::separateIndentedParagraphsInFile(bytes));
    }
    WorkList.clear();
}
