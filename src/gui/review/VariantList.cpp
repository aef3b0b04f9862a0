// The variant list of the current occurrence and the grid's commands.
#include "app/TForm1.h"

#include "app/TextBridge.h"
#include "homographs/CurrentRowOnPress.h"
#include "homographs/FoundTableModel.h"
#include "homographs/HomographList.h"
#include "review/Variants.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

void TForm1::connectGrid()
{
    // gridFollowing_ stays set while the grid is moved to the table's new current row, so the
    // currentRowChanged handler below does not move the table back. A row of -1 clears the
    // selection.
    connect(Table1Model, &FoundTableModel::currentRecordMoved, this, [this](int row) {
        gridFollowing_ = true;
        QItemSelectionModel* selection = DBGrid1->selectionModel();
        if (row >= 0) {
            const QModelIndex index = Table1Model->index(row, FoundTableModel::OmographColumn);
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            DBGrid1->scrollTo(index);
        } else {
            selection->clear();
        }
        gridFollowing_ = false;
        // Runs after the flag is cleared, so the variant list follows each move of the current
        // record.
        guarded([this] { Table1AfterScroll(); });
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A grid row is a shown row, so it is mapped to a table index before the move.
                if (!gridFollowing_ && current.isValid())
                    Table1.moveTo(Table1.shownRecord(static_cast<std::size_t>(current.row())));
            });
    // A click on a "Выбор" box makes its row current before the box toggles.
    new CurrentRowOnPress(DBGrid1);
    connectCommand(DBGrid1, &QAbstractItemView::clicked, &TForm1::DBGrid1CellClick);
    connectCommand(DBGrid1, &QAbstractItemView::doubleClicked, &TForm1::SearchPopupMenuItemClick);
    connectCommand(OmographList, &QListWidget::itemDoubleClicked, &TForm1::OmographListDblClick);
}

void TForm1::setGridColor(const QColor& color)
{
    QPalette palette = DBGrid1->palette();
    palette.setColor(QPalette::Base, color);
    DBGrid1->setPalette(palette);
    // Repaints the viewport so the new base color shows at once.
    DBGrid1->viewport()->update();
}

QColor TForm1::gridColor() const
{
    return DBGrid1->palette().color(QPalette::Base);
}

void TForm1::FillOmographList(const std::string& omograph)
{
    // Cleared first, so a homograph with no line in HomographLines leaves the list empty. With two
    // or more variants the second one, row 1, is selected: for items a, b and c, that is b.
    OmographList->clear();
    const std::string* line = verbonik::findHomographLine(HomographLines, omograph);
    if (line == nullptr)
        return;
    const std::vector<std::string> items = verbonik::splitVariants(*line);
    for (const auto& item : items)
        OmographList->addItem(toQString(item));
    if (items.size() >= 2)
        OmographList->setCurrentRow(1);
}

namespace {

std::string currentOmograph(const verbonik::FoundTable& table)
{
    const verbonik::FoundRecord* record = table.currentRecord();
    return record ? record->omograph : std::string();
}

} // namespace

void TForm1::Table1AfterScroll()
{
    if (PageControl1->currentWidget() == OmografTabSheet)
        FillOmographList(currentOmograph(Table1));
}

void TForm1::OmografTabSheetShow()
{
    FillOmographList(currentOmograph(Table1));
}

void TForm1::DBGrid1CellClick()
{
    FillOmographList(currentOmograph(Table1));
}

void TForm1::SearchPopupMenuItemClick()
{
    const verbonik::FoundRecord* record = Table1.currentRecord();
    if (record == nullptr)
        return;
    // The find text is set even when the phrase is not in FileText; the view switches to the Файл
    // page and searches only when the phrase is found there.
    FindDialogText = toQString(record->phrase);
    if (FileText.find(record->phrase) == std::string::npos)
        return;
    PageControl1->setCurrentWidget(FileTabSheet);
    FindInMemo(FindDialogText, 1, true);
}

void TForm1::CopyPhraseToClipboardMenuItemClick()
{
    const verbonik::FoundRecord* record = Table1.currentRecord();
    QClipboard* clipboard = QApplication::clipboard();
    // Cleared in any case, so with no current record the clipboard ends up empty.
    clipboard->clear();
    if (record != nullptr)
        clipboard->setText(toQString(record->phrase));
}

void TForm1::OmographListDblClick()
{
    // Goes through the button, so a double-click does what Заменить does.
    ReplaceButton->click();
}
