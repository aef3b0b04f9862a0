// The homograph list: loading it at start-up, after each opened text and on demand.
#include "app/FailureText.h"
#include "app/TForm1.h"

#include "app/Prompts.h"
#include "app/TextBridge.h"
#include "homographs/HomographList.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {
const QString ListDialogFilter = QStringLiteral("Омографы (*.hmg);;Файлы txt (*.txt);;Все файлы (*)");
}

void TForm1::OpenOmographMenuItemClick()
{
    const QString path = prompts().openFileName(this, QStringLiteral("Открыть список омографов"),
                                                programFolder(), ListDialogFilter);
    if (!path.isEmpty())
        LoadHomographsList(path);
}

void TForm1::LoadHomographsList(const QString& path)
{
    // The candidate list is emptied before loading, and stays empty even if the load then fails.
    WorkList.clear();
    try {
        // QFile::encodeName turns the path into the local 8-bit file-system form that the loader
        // takes.
        verbonik::HomographList list = verbonik::loadHomographList(QFile::encodeName(path).toStdString());
        HomographLines = std::move(list.lines);
        SortedHomographs = std::move(list.sorted);
        // The variants are rebuilt from the new lines, so processed marks follow the newly loaded
        // list.
        HomographVariants = verbonik::StressedVariants(HomographLines);
        ReplaceButton->setEnabled(true);
    } catch (const std::exception& failure) {
        // The list in memory stays as it was.
        prompts().notice(this, QStringLiteral("ERROR: ") + failureText(failure));
    }
    // The status is set even after a failure. It then shows the count of the list still in memory
    // beside the name of the file that failed.
    QApplication::processEvents();
    setStatus(QStringLiteral("Омографы загружены. Всего: ") + QString::number(SortedHomographs.size()) +
              QStringLiteral(". Файл ") + QFileInfo(path).fileName());
}
