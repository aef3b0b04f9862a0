// The three homograph searches, the lower-case view mode and the search pattern.
#include "app/TForm1.h"

#include "app/BackgroundWork.h"
#include "app/Forms.h"
#include "app/LongCommand.h"
#include "app/Prompts.h"
#include "app/TextBridge.h"
#include "homographs/CalcRange.h"
#include "homographs/HomographList.h"
#include "homographs/SearchHomographs.h"
#include "homographs/Times.h"
#include "review/ProcessedRecords.h"
#include "settings/TForm4.h"
#include "speech/TForm3.h"
#include "text/CaseMapping.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

void TForm1::SearchAllMenuItemClick()
{
    Search(SearchMode::All);
}

void TForm1::SearchTwoPassMenuItemClick()
{
    Search(SearchMode::TwoPass);
}

void TForm1::SearchOnePassMenuItemClick()
{
    Search(SearchMode::OnePass);
}

void TForm1::Search(SearchMode mode)
{
    // The time the user waits: the whole command.
    const qint64 begin = QDateTime::currentMSecsSinceEpoch();
    bool lowerCasedView = false;
    if (LowerCaseMenuItem->isChecked()) {
        const bool searchLowerCased = prompts().question(
            this, QStringLiteral("Вербоник. Включен режим прописных букв. Искать омографы в режиме прописных букв?"));
        LowerCaseMenuItem->setChecked(false);
        if (!searchLowerCased) {
            setViewText(FileText);
            return;
        }
        lowerCasedView = true;
    }
    // On the "Омографы" page the document is FileText (replacements edit it there); the view
    // is brought up to date only when that page is left.
    if (PageControl1->currentWidget() == FileTabSheet && !viewHoldsFileText())
        FileText = viewText();
    else if (lowerCasedView)
        FileText = verbonik::toLowerUtf8(FileText);
    BeforeSearch();
    SearchHomographs(mode != SearchMode::OnePass, WordsAround);
    if (mode == SearchMode::TwoPass)
        dropRecordsLackingListedHomograph();
    AfterSearch();
    const qint64 end = QDateTime::currentMSecsSinceEpoch();
    // "Поиск всех омографов" lists the reviewed occurrences too: the count is of the others,
    // put in front of the time.
    SearchStatus = QStringLiteral(". Время обработки: ") + QString::fromStdString(verbonik::Times(begin, end));
    unprocessedStatus();
    setStatus(SearchStatus);
}

void TForm1::BeforeSearch()
{
    setViewWrapped(false);
    // The view gets the document again only if it does not hold it already.
    if (!viewHoldsFileText()) {
        ViewText->clear();
        setViewText(FileText);
        markViewInSync();
    }
    if (PageControl1->currentWidget() == OmografTabSheet) {
        PageControl1->setCurrentWidget(FileTabSheet);
        QApplication::processEvents();
    }
    FilterCheckBox->setChecked(false);
    Table1.setFiltered(false);
}

void TForm1::SearchHomographs(bool lowerMode, int wordsAround)
{
    WorkList.clear();
    // The search runs on a worker into a table of its own, which then takes the place of the
    // found table's records; the window repaints meanwhile and its thread frees the former
    // records on the worker too.
    BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
    std::vector<verbonik::FoundRecord> former = Table1.takeRecords();
    verbonik::FoundTable found;
    verbonik::SearchOutcome outcome;
    const std::size_t listSize = SortedHomographs.size();
    ProgressBar1->setTextVisible(true);
    try {
        background.run([&](const BackgroundProgress& report) {
            dropAndRelease(former);
            std::size_t total = 0;
            std::size_t done = 0;
            verbonik::SearchProgress progress;
            progress.candidatesChosen = [&](std::size_t candidates) {
                background.tell(QStringLiteral("Омографов в словаре: ") + QString::number(listSize) +
                                QStringLiteral(".  Найдено по словарю : ") + QString::number(candidates) +
                                QStringLiteral("."));
                total = candidates;
            };
            progress.candidateDone = [&] { report(++done, total); };
            outcome = verbonik::SearchHomographs({FileText, SortedHomographs, lowerMode, wordsAround}, found, progress);
        });
    } catch (...) {
        ProgressBar1->setTextVisible(false);
        throw;
    }
    ProgressBar1->setTextVisible(false);
    Table1.assign(found.takeRecords());
    WordList = std::move(outcome.wordList);
    WorkList = std::move(outcome.candidates);
}

void TForm1::DeleteHomographs()
{
    LongCommand busy = startLongCommand(QString());
    busy.setTotal(static_cast<int>(Table1.recordCount()));
    verbonik::deleteProcessedRecords(Table1, HomographVariants, [&busy] { busy.step(); });
    FilterCheckBox->setChecked(false);
}

void TForm1::dropRecordsLackingListedHomograph()
{
    LongCommand busy = startLongCommand(QString());
    busy.setTotal(static_cast<int>(Table1.recordCount()));
    verbonik::deleteRecordsLackingListedHomograph(Table1, [&busy] { busy.step(); });
    FilterCheckBox->setChecked(false);
}

void TForm1::AfterSearch()
{
    setViewWrapped(true);
    if (!viewHoldsFileText()) {
        ViewText->clear();
        setViewText(FileText);
        markViewInSync();
    }
    WorkList.clear();

    // A table of millions of records: its homographs are collected on a worker, and the window
    // repaints between the steps (its input waits).
    BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
    verbonik::Lines omographs;
    background.run([&](const BackgroundProgress&) { omographs = verbonik::omographsOf(Table1.records()); });
    ComboBox1->clear();
    for (const auto& omograph : omographs)
        ComboBox1->addItem(toQString(omograph));
    ComboBox1->setEnabled(true);
    background.pump(0, 0);

    verbonik::CalcRange(Table1, MaxCount);
    background.pump(0, 0);
    FilterSpinEdit->setMaximum(MaxCount);
    FilterTrackBar->setMaximum(MaxCount);
    // A table fresh from a search holds no work of the user's: the search makes it again in
    // a moment. What is done to it from now on (replacements, ticks, deletions) is.
    unsavedWork_.tableSaved(Table1.revision());
    PageControl1->setCurrentWidget(OmografTabSheet);
}

void TForm1::LowerCaseMenuItemClick()
{
    // The action has already toggled its check mark.
    if (LowerCaseMenuItem->isChecked()) {
        setViewText(verbonik::toLowerUtf8(FileText));
        for (auto& line : Form3->PreparedLines)
            line = verbonik::toLowerUtf8(line);
    } else {
        setViewText(FileText);
    }
}

void TForm1::PatternMenuItemClick()
{
    Form4->open();
}

void TForm1::applySearchPattern(const QString& pattern)
{
    const std::string text = toUtf8String(pattern);
    const std::size_t placeholder = text.find("$$");
    if (placeholder == std::string::npos)
        return;
    PatternPrefix = text.substr(0, placeholder);
    PatternSuffix = text.substr(placeholder + 2);
}
