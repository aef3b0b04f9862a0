// "Сохранить как..." and "Сохранить": the document view written to a text file.
#include "app/TForm1.h"
#include "document/RecentFilesMenu.h"

#include "app/Prompts.h"
#include "app/TextBridge.h"
#include "document/FileWriter.h"
#include "document/TextFileWriter.h"
#include "text/Windows1251Losses.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

namespace {

const QStringList SaveFilterEntries = {
    QStringLiteral("Текстовые файлы (автоопределение) (*.txt)"),
    QStringLiteral("Текстовые файлы (ANSI) (*.txt)"),
    QStringLiteral("Текстовые файлы (UTF8) (*.txt)"),
    QStringLiteral("Все файлы (*)"),
};
constexpr int Utf8FilterEntry = 3;
// How many of the characters Windows-1251 cannot write are named in the question.
constexpr std::size_t LossesNamed = 5;

QString lossesQuestion(const verbonik::Windows1251Losses& losses)
{
    return toQString(verbonik::windows1251LossesText(losses)) + QStringLiteral("\n\nСохранить файл в кодировке UTF-8?");
}

} // namespace

bool TForm1::SaveAsFileMenuItemClick()
{
    QString chosenFilter = SaveFilterEntries.value(SaveDialogFilterIndex - 1, SaveFilterEntries.first());
    // The document's own file, or a text file beside the book it was imported from.
    const QString start = bookFile(QStringLiteral(".txt"));
    const QString path =
        prompts().saveFileName(this, QString(), start, SaveFilterEntries.join(QStringLiteral(";;")), &chosenFilter);
    if (path.isEmpty())
        return false;
    SaveDialogPath = path;
    SaveDialogFilterIndex = static_cast<int>(SaveFilterEntries.indexOf(chosenFilter)) + 1;
    if (SaveDialogFilterIndex < 1)
        SaveDialogFilterIndex = 1;
    FoundListFileName = QFileInfo(path).completeBaseName() + QStringLiteral(".omo");
    if (!SaveCurrentFile())
        return false;
    // The document is the file it was written to (another one, when this one was refused).
    DocumentPath = SaveDialogPath;
    SaveFileMenuItem->setEnabled(true);
    return true;
}

bool TForm1::SaveFileMenuItemClick()
{
    return !SaveDialogPath.isEmpty() && SaveCurrentFile();
}

bool TForm1::SaveCurrentFile()
{
    if (PageControl1->currentWidget() == OmografTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    switch (askAboutChangedFile(SaveDialogPath)) {
    case ChangedFileAnswer::Cancel:
        return false;
    case ChangedFileAnswer::SaveAs:
        return SaveAsFileMenuItemClick();
    case ChangedFileAnswer::Write:
        break;
    }
    const std::string text = viewText();
    // The stresses leave the program in the document's notation.
    const std::string written = documentStressWriter()(text);
    // Entry 1 keeps the document's own encoding: Windows-1251 for a text read as Windows-1251.
    bool ansi = SaveDialogFilterIndex == 2 || (SaveDialogFilterIndex == 1 && DocumentReadAsWindows1251);
    if (ansi) {
        // Nothing is dropped without the user knowing: a text the code page cannot hold whole
        // is written in UTF-8, or not at all.
        const verbonik::Windows1251Losses losses = verbonik::findWindows1251Losses(written, LossesNamed);
        if (losses.count > 0) {
            const QStringList buttons = {QStringLiteral("Сохранить в UTF-8"), QStringLiteral("Отмена")};
            if (prompts().choose(this, lossesQuestion(losses), buttons, 0, 1) != 0)
                return false;
            ansi = false;
            SaveDialogFilterIndex = Utf8FilterEntry;
        }
    }
    try {
        verbonik::saveTextFile(QFile::encodeName(SaveDialogPath).toStdString(), written,
                               ansi ? verbonik::SaveEncoding::Windows1251 : verbonik::SaveEncoding::Utf8);
    } catch (const verbonik::ReadOnlyFileError& failure) {
        // The file stays as it is; the text may go to another one.
        const QStringList buttons = {QStringLiteral("Сохранить как..."), QStringLiteral("Отмена")};
        const QString question = toQString(failure.what()) + QStringLiteral("\n\nСохранить текст в другой файл?");
        return prompts().choose(this, question, buttons, 0, 1) == 0 && SaveAsFileMenuItemClick();
    }
    unsavedWork_.textSaved(text, Table1.revision());
    fileOnDisk_.remember(SaveDialogPath);
    recentFiles().add(SaveDialogPath);
    setStatus(QStringLiteral("Файл ") + SaveDialogPath + QStringLiteral(" сохранен."));
    return true;
}
