// "Заменить" (F3): the chosen variant written into the document.
#include "app/TForm1.h"

#include "app/BackgroundWork.h"
#include "app/LongCommand.h"
#include "app/TextBridge.h"
#include "review/HomographPattern.h"
#include "review/ProcessedRecords.h"
#include "review/Replacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace {

// The grid stops following the table and the hourglass shows while a multi-record command
// walks the table; both come back however the command ends.
class DetachedGrid {
public:
    explicit DetachedGrid(verbonik::FoundTable& table) : table_(table)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        table_.suspendUpdates();
    }
    ~DetachedGrid()
    {
        table_.resumeUpdates();
        QApplication::restoreOverrideCursor();
    }
    DetachedGrid(const DetachedGrid&) = delete;
    DetachedGrid& operator=(const DetachedGrid&) = delete;

private:
    verbonik::FoundTable& table_;
};

} // namespace

int TForm1::replaceMode() const
{
    const QRadioButton* modes[] = {ReplaceUnderCursorRadio, ReplaceSmartRadio, ReplaceBySelectionRadio, ReplaceAllRadio};
    for (int mode = 0; mode < 4; ++mode)
        if (modes[mode]->isChecked())
            return mode;
    return 0;
}

void TForm1::setReplaceMode(int mode)
{
    QRadioButton* modes[] = {ReplaceUnderCursorRadio, ReplaceSmartRadio, ReplaceBySelectionRadio, ReplaceAllRadio};
    modes[mode]->setChecked(true);
}

void TForm1::ActionReplaceExecute()
{
    if (PageControl1->currentWidget() != OmografTabSheet || Table1.currentRecord() == nullptr)
        return;
    const int mode = replaceMode();
    if (!FilterCheckBox->isChecked() || mode == 0) {
        ReplaceSelect(0);
        Table1.next();
        if (mode != 0)
            setStatus(QStringLiteral("Фильтр не включён: заменена только текущая запись. ") + status());
    } else {
        const std::size_t remembered = Table1.current();
        {
            DetachedGrid detached(Table1);
            try {
                ReplaceSelect(mode);
            } catch (...) {
                Table1.moveTo(remembered);
                throw;
            }
            Table1.moveTo(remembered);
        }
    }
    const QModelIndex current = DBGrid1->currentIndex();
    if (current.isValid())
        DBGrid1->setCurrentIndex(current.siblingAtColumn(1));
    if (AutoNextMenuItem->isChecked() && FilterCheckBox->isChecked() && mode >= 1)
        NextButton->click();
}

void TForm1::ReplaceSelect(int mode)
{
    const verbonik::Regex expression(
        verbonik::translatePattern(PatternPrefix + verbonik::escapedForPattern(Table1.currentRecord()->omograph) +
                                       PatternSuffix,
                                   ExtraSpaceChars),
        true);
    // The lower-cased copy lives for the command only: each command makes it anew.
    struct Release {
        std::string& text;
        ~Release() { std::string().swap(text); }
    } release{LowerText};
    setStatus(QString());
    std::vector<std::string> variants;
    for (int i = 0; i < OmographList->count(); ++i)
        variants.push_back(toUtf8String(OmographList->item(i)->text()));
    verbonik::ReplacementContext context{FileText, LowerText, expression, variants, ExtraSpaceChars};
    // The copy and the places of the homograph in it take a pass over the whole text each:
    // a worker makes them while the window repaints.
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
        const std::string key = verbonik::lowerTextOf(Table1.currentRecord()->omograph);
        background.run([&](const BackgroundProgress&) {
            LowerText = verbonik::lowerTextOf(FileText);
            context.places.find(LowerText, key);
            context.placesKnown = true;
        });
    }
    QElapsedTimer sincePump;
    sincePump.start();
    const verbonik::ReplaceSummary summary = verbonik::ReplaceSelect(
        Table1, context, static_cast<verbonik::ReplaceMode>(mode), OmographList->currentRow(), [&sincePump] {
            if (sincePump.elapsed() >= 30) {
                QApplication::processEvents();
                sincePump.restart();
            }
        });
    // The status line follows the review: what the command did, then what is left.
    QString told;
    if (mode != 0)
        told = QStringLiteral("Заменено записей: %1 (из них обработанных ранее: %2). Не найдено: %3. ")
                   .arg(summary.replaced)
                   .arg(summary.replacedAgain)
                   .arg(summary.failed);
    // A record that could not be replaced says why; it stays unprocessed.
    if (mode == 0 && summary.failed == 1)
        told = toQString(summary.lastFailure) + QStringLiteral(" ");
    else if (summary.failed > 0 && (mode != 0 || summary.failed > 1))
        told += QStringLiteral("Не заменено записей: ") + QString::number(summary.failed) + QStringLiteral(". ") +
                toQString(summary.lastFailure) + QStringLiteral(" ");
    setStatus(told + unprocessedStatus());
}

QString TForm1::unprocessedStatus()
{
    // Counted on a worker: a table of millions of records takes a while.
    std::ptrdiff_t unprocessed = 0;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
        background.run([&](const BackgroundProgress&) {
            unprocessed = std::count_if(
                Table1.records().begin(), Table1.records().end(),
                [this](const verbonik::FoundRecord& record) { return !verbonik::isProcessed(record, HomographVariants); });
        });
    }
    const QString count = QStringLiteral("Необработанных омографов в тексте: ") + QString::number(unprocessed);
    // Filter navigation puts the search's status back: it tells the count as it is now.
    const QString timeLabel = QStringLiteral(". Время обработки: ");
    if (const auto time = SearchStatus.indexOf(timeLabel); time >= 0)
        SearchStatus = count + SearchStatus.mid(time);
    return count;
}
