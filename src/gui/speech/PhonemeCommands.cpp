// Phoneme replacement: the open document through the preview, and the batch of files.
#include "app/Forms.h"
#include "app/LongCommand.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "speech/TBatchForm.h"
#include "speech/TForm3.h"

#include "document/TextFileReader.h"
#include "homographs/Times.h"
#include "speech/PhonemeReplacement.h"
#include "text/Encodings.h"
#include "text/PrepareText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTabWidget>

std::size_t TForm1::SearchPLSWords(std::string_view text, bool showProgress)
{
    verbonik::PhonemeReplacement result;
    if (showProgress) {
        LongCommand busy = startLongCommand(QString());
        result = verbonik::SearchPLSWords(text, PLSIndex,
                                          [&busy](std::size_t done, std::size_t total) { busy.progress(done, total); });
        setStatus(QStringLiteral("Найдено уникальных фонем в тексте : ") + QString::number(result.foundWords) +
                  QStringLiteral("."));
    } else {
        result = verbonik::SearchPLSWords(text, PLSIndex);
    }
    TextLines = std::move(result.lines);
    return result.foundWords;
}

bool TForm1::ReplaceCurrentFile()
{
    const std::int64_t start = QDateTime::currentMSecsSinceEpoch();
    if (!PLSIndexLoaded)
        IndexDicMenuItemClick();
    // Without dictionaries there is nothing to replace: the message said what to do.
    if (!PLSIndexLoaded)
        return false;
    if (PageControl1->currentWidget() != FileTabSheet) {
        // Leaving "Омографы" puts the document into the view.
        PageControl1->setCurrentWidget(FileTabSheet);
        QApplication::processEvents();
    } else {
        // What the user sees (and may have edited) is the document the run works on.
        FileText = viewText();
    }
    SearchPLSWords(FileText, true);

    LongCommand busy = startLongCommand(QString());
    Form3->PreparedLines = verbonik::PrepareText(TextLines, false);
    Form3->CheckAbzac();
    documentStressWriter().writeLines(Form3->PreparedLines);
    Form3->showPreparedLines();
    setStatus(QStringLiteral("Время обработки: ") +
              QString::fromStdString(verbonik::Times(start, QDateTime::currentMSecsSinceEpoch())));
    return true;
}

void TForm1::ReplacePLSWordsMenuItemClick()
{
    if (!ReplaceCurrentFile())
        return;
    // The parts are written beside the book, under its name.
    Form3->ProposedFileName = bookFile(QStringLiteral(".txt"));
    prompts().execDialog(Form3);
}

void TForm1::PacketSpliteTXTMenuItemClick()
{
    BatchForm->setSaveOptionsVisible(true);
    if (prompts().execDialog(BatchForm) != QDialog::Accepted)
        return;
    PacketSplite();
}

void TForm1::PacketSplite()
{
    const bool split = BatchForm->SplitCheckBox->isChecked();
    const bool whole = BatchForm->WholeCheckBox->isChecked();
    if (!split && !whole) {
        prompts().notice(this, QStringLiteral("Укажите способ сохранения файла."));
        return;
    }
    // An empty folder would put the files at the root of the file system.
    if (BatchForm->SaveFolder.trimmed().isEmpty()) {
        prompts().notice(this, QStringLiteral("Укажите папку для сохранения файлов."));
        return;
    }
    if (!PLSIndexLoaded)
        IndexDicMenuItemClick();
    LowerCaseMenuItem->setChecked(false);
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    Form3->SetSpliteSize(BatchForm->SizeSpinEdit->value());

    const QStringList files = BatchForm->SelectedFiles;
    const verbonik::StressedSpellings variants = stressedSpellings();
    // Parts of an earlier run that was cut short are told once the batch is done, as a single
    // file's save tells them.
    QStringList cutShort;
    LongCommand busy = startLongCommand(QString());
    busy.setTotal(static_cast<int>(files.size()));
    for (const QString& path : files) {
        MaxCount = 0;
        // The files are read as "Открыть" reads them; the open document and its view stay.
        Form3->PreparedLines =
            verbonik::readTextFile(QFile::encodeName(path).toStdString(), verbonik::systemTextEncoding()).preparedLines;
        setStatus(QStringLiteral("Обрабатывается файл: ") + path);
        QApplication::processEvents();
        // A file's own "+" or U+0301 stresses are read, and written back in its notation.
        const verbonik::ReadStressMarks read = verbonik::takeStressMarks(verbonik::joinLines(Form3->PreparedLines), variants);
        SearchPLSWords(read.text, false);
        Form3->PreparedLines = verbonik::PrepareText(TextLines, false);
        stressWriterFor(read).writeLines(Form3->PreparedLines);

        const QString output = QDir(BatchForm->SaveFolder).filePath(QFileInfo(path).fileName());
        std::size_t written = 0;
        Form3->LastPartsCutShort.clear();
        if (split)
            written += Form3->SpliteCurrentWindow(output, true).size();
        if (!Form3->LastPartsCutShort.empty())
            cutShort.append(QString::fromStdString(Form3->LastPartsCutShort));
        if (whole)
            written += Form3->SpliteCurrentWindow(output, false).size();
        setStatus(written > 0 ? QStringLiteral("Файл ") + output + QStringLiteral(" сохранен.")
                              : QStringLiteral("Файл ") + path + QStringLiteral(" пуст: файлы не записаны."));
        busy.step();
    }
    if (!cutShort.isEmpty())
        prompts().notice(this, cutShort.join(QStringLiteral("\n\n")));
    prompts().notice(this, QStringLiteral("Пакетная обработка завершена"));
}
