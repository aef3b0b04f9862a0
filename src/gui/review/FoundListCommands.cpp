// Found-homograph files (.omo), the Balabolka import, deleting processed records and the text.
#include "app/FailureText.h"
#include "app/BackgroundWork.h"
#include "app/TForm1.h"
#include "document/RecentFilesMenu.h"

#include "app/Prompts.h"
#include "app/TextBridge.h"
#include "document/FileBytes.h"
#include "homographs/HomographList.h"
#include "review/BalabolkaImport.h"
#include "review/FoundListFile.h"
#include "review/PhrasesInText.h"
#include "review/ProcessedRecords.h"
#include "review/Replacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <set>

namespace {

const QString FoundListFilter = QStringLiteral("Список найденных омографов (*.omo)");

std::string fileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

void TForm1::fillComboBox(const verbonik::Lines& omographs)
{
    const std::set<std::string> distinct(omographs.begin(), omographs.end());
    ComboBox1->clear();
    for (const auto& omograph : verbonik::sortIgnoringCase({distinct.begin(), distinct.end()}))
        ComboBox1->addItem(toQString(omograph));
    ComboBox1->setCurrentIndex(-1);
}

bool TForm1::HomographSaveMenuItemClick()
{
    // Beside the book, under its name.
    const QString besideBook = bookFile(QStringLiteral(".omo"));
    const QString path = prompts().saveFileName(this, QString(), besideBook.isEmpty() ? FoundListFileName : besideBook,
                                                FoundListFilter);
    if (path.isEmpty())
        return false;
    HomographSave(path);
    return true;
}

void TForm1::HomographSave(const QString& path)
{
    // The image holds every record, whatever the filters show; the table stays as it is. The
    // compression runs beside the window, which keeps repainting but takes no input, so the
    // records are read where they stand.
    const std::vector<verbonik::FoundRecord>& records = Table1.records();
    const std::string file = fileName(path);
    runInBackground(this, StatusBar1, ProgressBar1, QStringLiteral("Сохранение найденных омографов..."),
                    [&records, &file](const BackgroundProgress& progress) {
                        verbonik::saveFoundList(file, records, progress);
                    });
    unsavedWork_.tableSaved(Table1.revision());
    recentFiles().add(path);
    setStatus(QStringLiteral("Список найденных омографов сохранён: %1 записей").arg(records.size()));
}

void TForm1::HomographLoadMenuItemClick()
{
    const QString path = prompts().openFileName(
        this, QStringLiteral("Открыть файл"), DocumentPath.isEmpty() ? OpenDialogFolder : QFileInfo(DocumentPath).path(),
        FoundListFilter);
    if (!path.isEmpty())
        HomographLoad(path);
}

void TForm1::HomographLoad(const QString& path)
{
    if (settleUnsavedWork(Discarding::Table) == UnsavedAnswer::Cancel)
        return;
    PageControl1->setCurrentWidget(FileTabSheet);
    // The file is read and checked whole before the table changes: a broken file leaves the
    // table as it was, and the "Файл" page shown. Its records are made only once the former
    // ones are gone, so two large tables are never held at once.
    const QString loading = QStringLiteral("Загрузка найденных омографов...");
    std::string stream;
    const std::string file = fileName(path);
    runInBackground(this, StatusBar1, ProgressBar1, loading, [&stream, &file](const BackgroundProgress& progress) {
        stream = verbonik::readFileBytes(file);
        verbonik::checkFoundListStream(stream, progress);
    });
    // The records go out before the filters go off, so no filter runs over a table that goes.
    std::vector<verbonik::FoundRecord> records = Table1.takeRecords();
    FilterCheckBox->setChecked(false);
    Table1.setFiltered(false);
    // The phrases are looked up in the text as the view holds it.
    if (!viewHoldsFileText()) {
        BackgroundWork background(this, StatusBar1, ProgressBar1, loading);
        FileText = takeViewText(background);
        markViewInSync();
    }
    std::size_t notInText = 0;
    runInBackground(this, StatusBar1, ProgressBar1, loading, [&](const BackgroundProgress& progress) {
        // The former records are freed beside the window.
        dropAndRelease(records);
        records = verbonik::readFoundListStream(stream, progress);
        std::string().swap(stream);
        // Looked up before the table takes the records, so the look-up and the recovery copy
        // that follows a new table never take their memory at once.
        if (!FileText.empty())
            notInText = verbonik::recordsNotFoundInDocument(FileText, records);
    });
    Table1.assign(std::move(records));
    unsavedWork_.tableSaved(Table1.revision());
    recentFiles().add(path);
    showLoadedTable();
    PageControl1->setCurrentWidget(OmografTabSheet);
    setStatus(QStringLiteral("Список найденных омографов загружен: %1 записей").arg(Table1.recordCount()));
    tellPhrasesNotInText(notInText);
}

void TForm1::tellPhrasesNotInText(std::size_t notFound)
{
    // With no text open there is nothing to compare with yet.
    if (notFound == 0)
        return;
    const std::vector<verbonik::FoundRecord>& records = Table1.records();
    const QString told = notFound == records.size()
                             ? QStringLiteral("Ни одна фраза списка (%1 записей) не найдена в открытом тексте.").arg(notFound)
                             : QStringLiteral("Фразы %1 записей из %2 не найдены в открытом тексте.")
                                   .arg(notFound)
                                   .arg(records.size());
    setStatus(status() + QStringLiteral(". ") + told);
    prompts().notice(this, told + QStringLiteral("\nВозможно, список составлен для другого текста или текст изменён "
                                                 "после сохранения списка."));
}

void TForm1::emptyFoundTable()
{
    // The records go out before the filters go off, so no filter runs over a table that goes.
    std::vector<verbonik::FoundRecord> former = Table1.takeRecords();
    FilterCheckBox->setChecked(false);
    Table1.setFiltered(false);
    if (former.size() > 100000)
        runInBackground(this, StatusBar1, ProgressBar1, QString(), [&former](const BackgroundProgress&) {
            dropAndRelease(former);
        });
    unsavedWork_.tableSaved(Table1.revision());
    ComboBox1->clear();
    OmographList->clear();
    FilterTrackBar->setMaximum(0);
    FilterSpinEdit->setMaximum(0);
}

void TForm1::showLoadedTable()
{
    // The homographs and the largest count are gathered beside the window: a table of many
    // records takes a while to go through.
    verbonik::Lines omographs;
    int largest = 0;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
        background.run([&](const BackgroundProgress&) { omographs = verbonik::omographsOf(Table1.records(), &largest); });
    }
    ComboBox1->clear();
    for (const auto& omograph : omographs)
        ComboBox1->addItem(toQString(omograph));
    ComboBox1->setCurrentIndex(-1);
    Table1.first();
    ComboBox1->setEnabled(true);
    FilterTrackBar->setMaximum(largest);
    FilterSpinEdit->setMaximum(largest);
}

void TForm1::OmographImportMenuItemClick()
{
    const QString path = prompts().openFileName(this, QStringLiteral("Открыть файл"), programFolder(),
                                                QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*)"));
    if (!path.isEmpty())
        OmographImport(path);
}

void TForm1::OmographImport(const QString& path)
{
    if (settleUnsavedWork(Discarding::Table) == UnsavedAnswer::Cancel)
        return;
    // A file that cannot be read leaves the table as it was.
    std::vector<verbonik::FoundRecord> records;
    try {
        records = verbonik::parseBalabolkaList(verbonik::readFileBytes(fileName(path)));
    } catch (const std::exception& failure) {
        prompts().notice(this, QStringLiteral("ERROR: ") + failureText(failure));
        return;
    }
    // Both filters go off first, so the deletion and the drop-down list cover every record.
    FilterCheckBox->setChecked(false);
    Table1.setFiltered(false);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    Table1.suspendUpdates();
    Table1.assign(std::move(records));
    setStatus(QStringLiteral("Импортировано: ") + QString::number(Table1.recordCount()));
    QApplication::processEvents();
    Table1.removeIf(
        [this](const verbonik::FoundRecord& record) { return verbonik::isProcessed(record, HomographVariants); });
    QApplication::restoreOverrideCursor();
    Table1.first();

    WorkList.clear();
    std::set<std::string> seen;
    for (const auto& record : Table1.records())
        if (seen.insert(record.omograph).second)
            WorkList.push_back(record.omograph);
    Table1.resumeUpdates();
    setStatus(QStringLiteral("Необработано: ") + QString::number(Table1.recordCount()));
    Table1.first();
    fillComboBox(WorkList);
    ComboBox1->setEnabled(true);
    PageControl1->setCurrentWidget(OmografTabSheet);
    const verbonik::FoundRecord* first = Table1.currentRecord();
    FillOmographList(first ? first->omograph : std::string());
}

void TForm1::DeleteHomographsMenuItemClick()
{
    if (PageControl1->currentWidget() == OmografTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    DeleteHomographs();
    setStatus(QStringLiteral("Необработано: ") + QString::number(Table1.recordCount()));
    PageControl1->setCurrentWidget(OmografTabSheet);
}

void TForm1::ActionDeleteAllExecute()
{
    // Unsaved text is asked about instead of "Удалить?".
    const UnsavedAnswer unsaved = settleUnsavedWork(Discarding::Text);
    if (unsaved == UnsavedAnswer::Cancel ||
        (unsaved == UnsavedAnswer::NothingUnsaved && !prompts().question(this, QStringLiteral("Удалить?"))))
        return;
    DeleteAll();
}

void TForm1::DeleteAll()
{
    ViewText->clear();
    FileText.clear();
    ComboBox1->clear();
    DocumentPath.clear();
    setStatus(QString());
    SaveFileMenuItem->setEnabled(false);
    DocumentReadAsWindows1251 = false;
    forgetDocumentStresses();
    unsavedWork_.textSaved(FileText, Table1.revision());
    fileOnDisk_.forget();
}
