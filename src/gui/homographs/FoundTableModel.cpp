/*
 * Presents the shown records of a found table to a Qt grid. Each grid row maps to a record index
 * through shownRecord, and data answers by column and role. The model joins the table's listeners
 * when built and leaves them when destroyed. The table then drives it through reset, per-record
 * change and cursor-move notifications, which become a model reset, a whole-row dataChanged or
 * currentRecordMoved. Edits of the check column go straight back to the table through setCheck.
 */
#include "homographs/FoundTableModel.h"

#include "app/TextBridge.h"
#include "review/ProcessedRecords.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>

FoundTableModel::FoundTableModel(verbonik::FoundTable& table, const verbonik::StressedVariants& variants,
                                 QObject* parent)
    : QAbstractTableModel(parent), table_(table), variants_(variants)
{
    table_.addListener(this);
}

FoundTableModel::~FoundTableModel()
{
    table_.removeListener(this);
}

int FoundTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.shownCount());
}

int FoundTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

QIcon processedIcon()
{
    // Built once, on first use, and shared by every processed row after that.
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    return icon;
}

QString processedDescription(const verbonik::FoundRecord& record)
{
    // An empty index or "0" gives the bare word, and any other index is appended. For example,
    // index "2" gives "Обработано: вариант 2".
    return record.index.empty() || record.index == "0"
               ? QStringLiteral("Обработано")
               : QStringLiteral("Обработано: вариант ") + toQString(record.index);
}

} // namespace

QVariant FoundTableModel::data(const QModelIndex& index, int role) const
{
    // Guards the shownRecord lookup: an invalid index, or one past the shown rows, gets an empty
    // value.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const verbonik::FoundRecord& record = table_.record(table_.shownRecord(static_cast<std::size_t>(index.row())));
    // The check column carries only a check state. A record whose check was never set reads as
    // unchecked.
    if (index.column() == CheckColumn)
        return role == Qt::CheckStateRole ? QVariant(record.check.value_or(false) ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    // A processed record is marked: a check mark before its homograph, its phrase greyed, and
    // the same said in words for screen readers.
    if (role == Qt::DecorationRole || role == Qt::AccessibleDescriptionRole || role == Qt::ForegroundRole) {
        if (!verbonik::isProcessed(record, variants_))
            return {};
        if (role == Qt::AccessibleDescriptionRole)
            return processedDescription(record);
        if (role == Qt::DecorationRole)
            return index.column() == OmographColumn ? QVariant(processedIcon()) : QVariant();
        return index.column() == PhraseColumn ? QVariant(QGuiApplication::palette().brush(QPalette::PlaceholderText))
                                              : QVariant();
    }
    // The tooltip of a processed homograph names its variant. Every other tooltip falls through
    // and shows the cell's own text.
    if (role == Qt::ToolTipRole && index.column() == OmographColumn && verbonik::isProcessed(record, variants_))
        return processedDescription(record);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case CountColumn:
        // A record without a frequency shows an empty cell rather than zero.
        return record.count ? QVariant(*record.count) : QVariant();
    case OmographColumn:
        return toQString(record.omograph);
    case PhraseColumn:
        return toQString(record.phrase);
    default:
        return {};
    }
}

bool FoundTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != CheckColumn || role != Qt::CheckStateRole)
        return false;
    const std::size_t record = table_.shownRecord(static_cast<std::size_t>(index.row()));
    // Any value other than Qt::Checked unchecks the record. True is returned whether or not the
    // state actually changed.
    table_.setCheck(record, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags FoundTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == CheckColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant FoundTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case CountColumn:
        return QStringLiteral("Частота");
    case CheckColumn:
        return QStringLiteral("Выбор");
    case OmographColumn:
        return QStringLiteral("Омограф");
    case PhraseColumn:
        return QStringLiteral("Фраза");
    default:
        return {};
    }
}

int FoundTableModel::currentRow() const
{
    const std::size_t row = table_.rowOf(table_.current());
    // When rowOf finds no grid row for the current record it gives npos, which is passed on as -1,
    // Qt's "no row".
    return row == verbonik::FoundTable::npos ? -1 : static_cast<int>(row);
}

void FoundTableModel::tableReset()
{
    // Nothing happens between the two calls because the table has already changed. The pair makes
    // views drop every cached row and read rowCount again.
    beginResetModel();
    endResetModel();
}

void FoundTableModel::recordChanged(std::size_t record)
{
    const std::size_t row = table_.rowOf(record);
    // A record that is not among the shown rows has nothing to repaint.
    if (row == verbonik::FoundTable::npos)
        return;
    emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), ColumnCount - 1));
}

void FoundTableModel::cursorMoved()
{
    emit currentRecordMoved(currentRow());
}
