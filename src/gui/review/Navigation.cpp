// Moving through the found table: record by record or homograph by homograph, by pages, and
// straight to a homograph by name.
#include "app/TForm1.h"

#include "app/TextBridge.h"
#include "homographs/FoundTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Builds the count part of the status from the current record; without a current record, or when
// its count holds no value, the text stops after the dash.
QString frequencyStatus(const verbonik::FoundTable& table)
{
    const verbonik::FoundRecord* record = table.currentRecord();
    return QStringLiteral("Омографов - ") +
           (record && record->count ? QString::number(*record->count) : QString());
}

} // namespace

void TForm1::ActionFilterNextExecute()
{
    stepThroughTable(true);
}

void TForm1::ActionFilterPriorExecute()
{
    stepThroughTable(false);
}

void TForm1::stepThroughTable(bool forward)
{
    if (PageControl1->currentWidget() != OmografTabSheet)
        return;
    if (!FilterCheckBox->isChecked()) {
        forward ? Table1.next() : Table1.prior();
        setStatus(SearchStatus);
    } else {
        // From the homograph's last (first) record, one step under the frequency filter alone
        // reaches the next (previous) homograph, which the filter then shows.
        Table1.suspendUpdates();
        forward ? Table1.last() : Table1.first();
        FilterCheckBox->setChecked(false);
        forward ? Table1.next() : Table1.prior();
        FilterCheckBox->setChecked(true);
        // Index 3 picks the fourth replace mode, the all-records radio, for the newly shown
        // homograph, and the cursor then goes to its first record.
        setReplaceMode(3);
        Table1.first();
        Table1.resumeUpdates();
        setStatus(frequencyStatus(Table1));
    }
    // Unchecked after either kind of step.
    SelectAllFilteredCheckBox->setChecked(false);
}

// With a default row height of 20 and a viewport 205 high, 10 rows are visible; with row 40 at the
// top and row 43 current, GridRow is 4, counted from 1. With no current or no top row, GridRow is
// 1.
void TForm1::measureGrid()
{
    const int rowHeight = DBGrid1->verticalHeader()->defaultSectionSize();
    GridVisibleRows = rowHeight > 0 ? std::max(1, DBGrid1->viewport()->height() / rowHeight) : 1;
    const int top = DBGrid1->rowAt(0);
    const int current = Table1Model->currentRow();
    GridRow = current >= 0 && top >= 0 ? current - top + 1 : 1;
}

void TForm1::DBNavigator1Click(QToolButton* button)
{
    if (button == NavFirstButton)
        Table1.first();
    else if (button == NavPriorButton)
        Table1.prior();
    else if (button == NavNextButton)
        Table1.next();
    else if (button == NavLastButton)
        Table1.last();
    // Measured after the single step, so Next and Prior page from where that step left the cursor.
    measureGrid();
    if (button == NavNextButton)
        pageDown();
    else if (button == NavPriorButton)
        pageUp();
}

void TForm1::ActionDBGridPageDownExecute()
{
    measureGrid();
    pageDown();
}

void TForm1::ActionDBGridPageUpExecute()
{
    measureGrid();
    pageUp();
}

// With 10 visible rows and GridRow 4, moveBy(6) lands on the bottom visible row, say record 50.
// moveBy(9) then reaches 59 and scrolls the grid, and since 59 - 50 is below 10, the cursor goes
// back to 50, which now heads the page. Near the table's end the second move falls short, to 53
// for example, and the cursor still returns to 50.
void TForm1::pageDown()
{
    if (PageControl1->currentWidget() != OmografTabSheet)
        return;
    const int rows = GridVisibleRows;
    Table1.moveBy(rows - GridRow);
    const long recordNumber = static_cast<long>(Table1.recNo());
    Table1.moveBy(rows - 1);
    if (static_cast<long>(Table1.recNo()) - recordNumber < rows)
        Table1.moveBy(recordNumber - static_cast<long>(Table1.recNo()));
    else
        Table1.moveBy(1 - rows);
}

void TForm1::pageUp()
{
    if (PageControl1->currentWidget() != OmografTabSheet)
        return;
    // From row 1 with 10 visible rows this is moveBy(-8); from row 4 it is moveBy(-12).
    Table1.moveBy(GridRow == 1 ? 3 - GridRow - GridVisibleRows : 2 - GridRow - GridVisibleRows);
}

// Scans the shown rows from the top and returns the table index of the first matching record, not
// its row; it returns npos when no record matches or none is shown.
std::size_t TForm1::firstShownRecordWhere(const std::function<bool(const verbonik::FoundRecord&)>& condition) const
{
    for (std::size_t row = 0; row < Table1.shownCount(); ++row)
        if (condition(Table1.record(Table1.shownRecord(row))))
            return Table1.shownRecord(row);
    return verbonik::FoundTable::npos;
}

void TForm1::ComboBox1Change()
{
    const std::string chosen = toUtf8String(ComboBox1->currentText());
    // The filter box is cleared before the search and checked again only once the homograph is
    // found; otherwise it stays cleared.
    FilterCheckBox->setChecked(false);
    const std::size_t found =
        firstShownRecordWhere([&chosen](const verbonik::FoundRecord& record) { return record.omograph == chosen; });
    if (found != verbonik::FoundTable::npos) {
        Table1.moveTo(found);
        FilterCheckBox->setChecked(true);
        FillOmographList(chosen);
        setStatus(frequencyStatus(Table1));
    }
    SelectAllFilteredCheckBox->setChecked(false);
    ComboBox1->setCurrentIndex(-1);
    // The keyboard path goes on in the typing field.
    LinuxSearch->setFocus();
}

void TForm1::LinuxSearchChange()
{
    const std::string typed = toUtf8String(LinuxSearch->text());
    const std::size_t found = firstShownRecordWhere(
        [&typed](const verbonik::FoundRecord& record) { return record.omograph.compare(0, typed.size(), typed) == 0; });
    if (found != verbonik::FoundTable::npos)
        Table1.moveTo(found);
}

void TForm1::LinuxSearchEditingDone()
{
    // Set before the early return, so even Enter on an empty field updates WasFiltered.
    WasFiltered = Table1.filtered();
    const std::string typed = toUtf8String(LinuxSearch->text());
    if (typed.empty())
        return;
    Table1.setFiltered(false);
    const std::size_t found = firstShownRecordWhere(
        [&typed](const verbonik::FoundRecord& record) { return record.omograph.compare(0, typed.size(), typed) == 0; });
    if (found == verbonik::FoundTable::npos)
        return;
    Table1.moveTo(found);
    const int item = ComboBox1->findText(toQString(Table1.record(found).omograph));
    if (item < 0)
        return;
    ComboBox1->setCurrentIndex(item);
    ComboBox1->setFocus();
    // Opening the popup lets the match be confirmed, and that activation runs ComboBox1Change.
    ComboBox1->showPopup();
    LinuxSearch->clear();  // clear() runs no change handler (textEdited)
}
