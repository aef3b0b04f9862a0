// The PLS dictionaries: indexing, the index file, the dictionary list files, autoload.
#include "app/FailureText.h"
#include "app/Forms.h"
#include "app/LongCommand.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "settings/PersistedSettings.h"
#include "app/TextBridge.h"
#include "settings/TForm2.h"

#include "homographs/Times.h"
#include "speech/DictionaryList.h"
#include "speech/IndexSources.h"
#include "speech/PlsDictionary.h"
#include "speech/PlsIndexFile.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

namespace {

// One filter serves both loading and saving list files, with *.lst offered first.
const QString ListFilter = QStringLiteral("Список словарей PLS (*.lst);;Все файлы (*)");

std::int64_t now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString times(std::int64_t start, std::int64_t end)
{
    return QString::fromStdString(verbonik::Times(start, end));
}

// The counter is one-based: i = 0 of 5 gives "Индексация <path> 1/5".
QString indexingStep(const std::string& path, std::size_t i, std::size_t count)
{
    return QStringLiteral("Индексация ") + toQString(path) + QLatin1Char(' ') + QString::number(i + 1) +
           QLatin1Char('/') + QString::number(count);
}

// Paths go to the library in the local 8-bit file-name encoding.
std::filesystem::path fileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Clock time in the system locale's long time format.
QString clockTime(const QTime& time)
{
    return time.toString(QLocale::system().timeFormat(QLocale::LongFormat));
}

} // namespace

// silent only drops the status line. A missing file or an error in the outcome is still told in a
// notice, and the caller goes on to the next file.
void TForm1::IndexPLS(const QString& fileName, bool silent)
{
    if (!silent)
        setStatus(QStringLiteral("Обработка файла ") + fileName);
    // Runs even when silent, so the window keeps repainting between files.
    QApplication::processEvents();
    const verbonik::IndexedDictionary outcome =
        verbonik::indexPlsFile(QFile::encodeName(fileName).toStdString(), PLSIndex);
    if (outcome.missing)
        prompts().notice(this, QStringLiteral("ERROR: Файл ") + fileName + QStringLiteral(" не найден."));
    else if (!outcome.error.empty())
        prompts().notice(this, toQString(outcome.error));  // names the file and the line
}

void TForm1::indexEachDictionary(const verbonik::Lines& dictionaries, bool silent, LongCommand& busy)
{
    // One step per dictionary. The status set after each file replaces IndexPLS's own with a
    // one-based count.
    busy.setTotal(static_cast<int>(dictionaries.size()));
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
        IndexPLS(toQString(dictionaries[i]), silent);
        if (!silent)
            setStatus(indexingStep(dictionaries[i], i, dictionaries.size()));
        busy.step();
    }
}

void TForm1::IndexDicMenuItemClick()
{
    // An empty list is refused with a notice, and PLSIndex and its flag stay as they were.
    if (Form2->List2.empty()) {
        prompts().notice(this, QStringLiteral("Укажите в настройках папки со словарями и порядок обработки словарей."));
        return;
    }
    const verbonik::Lines dictionaries = Form2->List2;
    const std::int64_t start = now();
    std::int64_t end = start;
    {
        LongCommand busy = startLongCommand(QString());
        // Unlike IndexingPLS, this does not clear PLSIndex first. The sources are described from
        // the same copy of the list that is indexed.
        PLSIndexSources = verbonik::describeIndexSources(dictionaries);
        indexEachDictionary(dictionaries, false, busy);
        // The end time is taken inside the block, before busy ends, so the time told covers the
        // indexing alone.
        end = now();
        PLSIndexLoaded = true;
        setStatus(QStringLiteral("Ждите завершения индексации..."));
    }
    setStatus(QStringLiteral("Проиндексировано: ") + QString::number(PLSIndex.count()) +
              QStringLiteral(". Индексация завершена. ") + times(start, end));
}

void TForm1::IndexingPLS(bool silent)
{
    const verbonik::Lines dictionaries = Form2->List2;
    const QTime start = QTime::currentTime();
    QTime end;
    {
        LongCommand busy = startLongCommand(QString());
        // Cleared first; an empty list still ends with PLSIndexLoaded set.
        PLSIndex.clear();
        PLSIndexSources = verbonik::describeIndexSources(dictionaries);
        indexEachDictionary(dictionaries, silent, busy);
        end = QTime::currentTime();
        if (!silent)
            setStatus(QStringLiteral("Ждите завершения индексации..."));
    }
    if (!silent)
        setStatus(QStringLiteral("Индексация завершена. ") + clockTime(start) + QStringLiteral(" - ") + clockTime(end));
    PLSIndexLoaded = true;
}

void TForm1::SaveIndexPLSMenuItemClick()
{
    // Nothing is written until the dictionaries have been indexed or an index file has been
    // loaded.
    if (!PLSIndexLoaded) {
        prompts().notice(this, QStringLiteral("Проиндексируйте словари."));
        return;
    }
    const std::int64_t start = now();
    // The first letter is a Latin capital C.
    setStatus(QStringLiteral("Сохранение. Ждите..."));
    // Lets the status line show before the write.
    QApplication::processEvents();
    writeIndexFile();
    setStatus(QStringLiteral("Индекс сохранен. Завершено: ") + times(start, now()) + QStringLiteral(". Файл: ") +
              indexFilePath());
}

QString TForm1::indexFilePath() const
{
    // The index file sits in the program folder under verbonik::IndexFileName.
    return QDir(programFolder()).filePath(QString::fromLatin1(verbonik::IndexFileName));
}

void TForm1::writeIndexFile()
{
    LongCommand busy = startLongCommand(QString());
    const std::filesystem::path path = fileName(indexFilePath());
    std::error_code ignored;
    // A folder that cannot be created is not reported here.
    std::filesystem::create_directories(path.parent_path(), ignored);
    verbonik::saveIndexFile(path, PLSIndex);
    // The description of the sources is written with the same path, after the index itself.
    verbonik::writeIndexSources(path, PLSIndexSources);
}

void TForm1::LoadIndexPLSMenuItemClick()
{
    LoadingIndexPLS(false);
}

void TForm1::LoadingIndexPLS(bool silent)
{
    // A missing file is told only when not silent, and the index in memory stays.
    if (!QFileInfo::exists(indexFilePath())) {
        if (!silent)
            prompts().notice(this, QStringLiteral("Не найден файл IndexPLS.index"));
        return;
    }
    // The time told covers reading the file, the larger part of the work.
    const std::int64_t start = now();
    // A damaged file, or one whose lines would not fit in memory, fails here, before the index
    // or its flag change.
    verbonik::PLSIndex loaded = verbonik::loadIndexFile(fileName(indexFilePath()));

    PLSIndexLoaded = true;
    // A missing sources record becomes an empty string.
    PLSIndexSources = verbonik::readIndexSources(fileName(indexFilePath())).value_or(std::string());
    // busy starts after the file is read, and the time told still counts from start.
    LongCommand busy = startLongCommand(silent ? QString() : QStringLiteral("Загрузка. Ждите..."));
    PLSIndex = std::move(loaded);
    QApplication::processEvents();
    if (!silent)
        setStatus(QStringLiteral("Индекс загружен. Завершено: ") + times(start, now()) + QStringLiteral(". Записей: ") +
                  QString::number(PLSIndex.count()));
}

void TForm1::LoadListPLSMenuItemClick()
{
    const QString path =
        prompts().openFileName(this, QStringLiteral("Загрузить список PLS-словарей"), programFolder(), ListFilter);
    if (!path.isEmpty())
        LoadListPLS(path);
}

void TForm1::LoadListPLS(const QString& path)
{
    // The list file replaces List2 and saveSettingsChanges is called at once; the index in memory
    // is left as it was.
    Form2->List2 = verbonik::readDictionaryList(QFile::encodeName(path).toStdString());
    saveSettingsChanges();
}

void TForm1::SaveListPLSMenuItemClick()
{
    const QString path =
        prompts().saveFileName(this, QStringLiteral("Сохранить список PLS-словарей"), programFolder(), ListFilter);
    if (!path.isEmpty())
        SaveListPLS(path);
}

void TForm1::SaveListPLS(const QString& path)
{
    // Writes List2 as it now stands.
    verbonik::writeDictionaryList(QFile::encodeName(path).toStdString(), Form2->List2);
}

void TForm1::autoloadIndexAtStart()
{
    // Nothing happens at start unless autoload is checked.
    if (!AutoloadIndexMenuItem->isChecked())
        return;
    // The index file is loaded while it follows the active dictionaries: the same list, each
    // file of the same size and time as when it was written. Otherwise it is built anew and
    // written at once.
    const bool exists = QFileInfo::exists(indexFilePath());
    const std::optional<std::string> sources = verbonik::readIndexSources(fileName(indexFilePath()));
    // A sources record that cannot be read gives no value, which never equals the description, so
    // the index is rebuilt.
    if (exists && sources == verbonik::describeIndexSources(Form2->List2)) {
        LoadingIndexPLS(true);
        return;
    }
    // Rebuilt silently from List2; PLSIndexLoaded is set even if some files failed.
    IndexingPLS(true);
    // An index that cannot be written is still used in this run.
    try {
        writeIndexFile();
    } catch (const std::exception& failure) {
        reportError(failureText(failure));
    }
    // The first build is silent, as before; a build that replaces the file is told.
    if (exists)
        setStatus(QStringLiteral("Словари PLS изменились: индекс построен заново. Записей: ") +
                  QString::number(PLSIndex.count()) + QStringLiteral(". Файл: ") + indexFilePath());
}

void TForm1::saveIndexAtExit()
{
    // The file is written when it is missing or was written from other dictionaries than the
    // index in memory was built from.
    if (!PLSIndexLoaded || !AutoloadIndexMenuItem->isChecked())
        return;
    // Runs only when an index is in memory and autoload is checked. A sources record that cannot
    // be read compares unequal to PLSIndexSources, so the file is written again, and the save
    // shows its own status line.
    if (!QFileInfo::exists(indexFilePath()) ||
        verbonik::readIndexSources(fileName(indexFilePath())) != PLSIndexSources)
        SaveIndexPLSMenuItemClick();
}
