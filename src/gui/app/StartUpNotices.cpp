/*
 * Tells the user about a settings problem and about each write a previous run left unfinished, one
 * notice each; every reported write is then marked so it is not told again.
 */
#include "app/StartUpNotices.h"

#include "app/Prompts.h"
#include "settings/PersistedSettings.h"

#include "Error.h"
#include "document/PreviousVersion.h"

#include <QFile>

namespace {

QString pathText(const std::filesystem::path& path)
{
    // Paths go through the local 8-bit encoding that QFile uses for file names.
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

void showStartUpNotices(Prompts& prompts, QWidget* parent)
{
    if (const QString problem = takeSettingsProblem(); !problem.isEmpty())
        prompts.notice(parent, problem);
    std::vector<verbonik::InterruptedWrite> interrupted;
    try {
        interrupted = verbonik::interruptedWrites();
    } catch (const verbonik::Error& failure) {
        prompts.notice(parent, QString::fromUtf8(failure.what()));
    }
    // The copy stays where the notice says; it is only no longer reported.
    for (const verbonik::InterruptedWrite& write : interrupted) {
        prompts.notice(parent, QStringLiteral("Запись файла \"%1\" была прервана. Предыдущая версия сохранена: \"%2\".")
                                   .arg(pathText(write.original), pathText(write.copy)));
        verbonik::markReported(write);
    }
}
