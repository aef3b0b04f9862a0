// "Отделить абзац пустой строкой", for the open document and for a batch of files.
#include "app/Forms.h"
#include "app/LongCommand.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "speech/TBatchForm.h"

#include "cleanup/Paragraphs.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "text/Encodings.h"
#include "text/Lines.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// A file's lines separated and its bytes as they go back: UTF-16 with its mark decoded and
// encoded again; any other file line by line as its bytes stand.
std::string separatedFileBytes(const std::string& bytes)
{
    const bool little = bytes.rfind("\xFF\xFE", 0) == 0;
    const bool big = bytes.rfind("\xFE\xFF", 0) == 0;
    const std::string text = little ? verbonik::utf16LeToUtf8(bytes.substr(2))
                             : big  ? verbonik::utf16BeToUtf8(bytes.substr(2))
                                    : bytes;
    verbonik::Lines lines = verbonik::splitLines(text);
    verbonik::separateIndentedParagraphs(lines);
    std::string result;
    for (const std::string& line : lines) {
        result += line;
        result += '\n';
    }
    if (little)
        return "\xFF\xFE" + verbonik::utf8ToUtf16Le(result);
    if (big)
        return "\xFE\xFF" + verbonik::utf8ToUtf16Be(result);
    return result;
}

} // namespace

void TForm1::SeperateParagraphMenuItemClick()
{
    WorkList.clear();
    if (PageControl1->currentWidget() != FileTabSheet) {
        PageControl1->setCurrentWidget(FileTabSheet);
        QApplication::processEvents();
    }
    // The view holds the document, with whatever the user typed into it.
    WorkList = verbonik::splitLines(viewText());
    LongCommand busy = startLongCommand(QString());
    verbonik::separateIndentedParagraphs(WorkList);
    setViewWrapped(true);
    setViewText(verbonik::joinLines(WorkList));
    WorkList.clear();
}

void TForm1::RedLinePacketMenuItemClick()
{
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
        const std::string bytes = verbonik::readFileBytes(QFile::encodeName(path).toStdString());
        const QString output = QDir(BatchForm->SaveFolder).filePath(QFileInfo(path).fileName());
        verbonik::writeFileAtomically(QFile::encodeName(output).toStdString(), separatedFileBytes(bytes));
    }
    WorkList.clear();
}
