// "Сохранить как..." and "Сохранить": the document view written to a text file.
#include "app/TForm1.h"

#include "app/Prompts.h"
#include "document/TextFileWriter.h"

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

} // namespace

void TForm1::SaveAsFileMenuItemClick()
{
    QString chosenFilter = SaveFilterEntries.value(SaveDialogFilterIndex - 1, SaveFilterEntries.first());
    const QString start = SaveDialogPath.isEmpty() ? SaveTextDialogFolder : SaveDialogPath;
    const QString path =
        prompts().saveFileName(this, QString(), start, SaveFilterEntries.join(QStringLiteral(";;")), &chosenFilter);
    if (path.isEmpty())
        return;
    SaveDialogPath = path;
    SaveDialogFilterIndex = static_cast<int>(SaveFilterEntries.indexOf(chosenFilter)) + 1;
    if (SaveDialogFilterIndex < 1)
        SaveDialogFilterIndex = 1;
    FoundListFileName = QFileInfo(path).completeBaseName() + QStringLiteral(".omo");
    SaveCurrentFile();
    SaveFileMenuItem->setEnabled(true);
}

void TForm1::SaveFileMenuItemClick()
{
    if (!SaveDialogPath.isEmpty())
        SaveCurrentFile();
}

void TForm1::SaveCurrentFile()
{
    if (PageControl1->currentWidget() == OmografTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    // Entry 1 keeps the document's own encoding: Windows-1251 for a text read as Windows-1251.
    const bool ansi = SaveDialogFilterIndex == 2 || (SaveDialogFilterIndex == 1 && DocumentReadAsWindows1251);
    verbonik::saveTextFile(QFile::encodeName(SaveDialogPath).toStdString(), viewText(),
                           ansi ? verbonik::SaveEncoding::Windows1251 : verbonik::SaveEncoding::Utf8);
    setStatus(QStringLiteral("Файл ") + SaveDialogPath + QStringLiteral(" сохранен."));
}
