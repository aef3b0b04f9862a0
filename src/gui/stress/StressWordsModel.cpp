/*
 * Table model for one of the two lists in the stress dialog, filled from a survey's word stresses;
 * Kind decides which cells are checkable or editable and what the fourth column holds. Ticks and,
 * for unknown words, typed stresses are changed through setData, which leaves a row ticked only
 * while it has a stress. Every tick change emits ticksChanged so the dialog's counts follow. The
 * caller reads the result through rows(), which keep the order setWords received.
 */
#include "stress/StressWordsModel.h"

#include "app/TextBridge.h"

#include "stress/UserStresses.h"

#include <algorithm>

StressWordsModel::StressWordsModel(Kind kind, QObject* parent) : QAbstractTableModel(parent), kind_(kind) {}

void StressWordsModel::setWords(const std::vector<verbonik::WordStress>& words)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(words.size());
    for (const verbonik::WordStress& word : words)
        rows_.push_back({word.word, word.stressed, {}, toQString(word.word), word.count, word.source,
                         kind_ == Kind::Known, false});
    endResetModel();
    emit ticksChanged();
}

void StressWordsModel::tickAll(bool ticked)
{
    // Ticking all still leaves rows without a stress unticked, just as setData refuses to tick
    // them, so an unknown word with nothing typed stays clear.
    for (Row& row : rows_)
        row.ticked = ticked && !row.stressed.empty();
    // Only the word column's check state changes, so one range over that column covers every row;
    // an empty model emits only ticksChanged.
    if (!rows_.empty())
        emit dataChanged(index(0, WordColumn), index(rowCount() - 1, WordColumn), {Qt::CheckStateRole});
    emit ticksChanged();
}

int StressWordsModel::tickedCount() const
{
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return row.ticked; }));
}

int StressWordsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StressWordsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant StressWordsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    // In the unknown list the fourth column is the tick for the user's own list, so it carries a
    // check state and no source name.
    const bool listColumn = kind_ == Kind::Unknown && index.column() == SourceColumn;
    if (role == Qt::CheckStateRole) {
        if (index.column() == WordColumn)
            return row.ticked ? Qt::Checked : Qt::Unchecked;
        if (listColumn)
            return row.toUserList ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case WordColumn:
        return row.shown;
    case StressColumn:
        // Once an unknown word has a typed form, that form is shown rather than stressed, which
        // may hold the stressedLike result instead.
        return toQString(kind_ == Kind::Unknown && !row.typed.empty() ? row.typed : row.stressed);
    case CountColumn:
        return static_cast<qulonglong>(row.count);
    case SourceColumn:
        return listColumn ? QVariant() : QVariant(toQString(verbonik::stressSourceName(row.source)));
    default:
        return {};
    }
}

bool StressWordsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::CheckStateRole && (index.column() == WordColumn || index.column() == SourceColumn)) {
        const bool checked = value.toInt() == Qt::Checked;
        if (index.column() == WordColumn) {
            // A word without a stress has nothing to write.
            if (checked && row.stressed.empty())
                return false;
            row.ticked = checked;
        } else {
            row.toUserList = checked;
        }
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit ticksChanged();
        return true;
    }
    if (role != Qt::EditRole || index.column() != StressColumn || kind_ != Kind::Unknown)
        return false;
    // Typed as a capital vowel, or with "+" or the acute accent.
    const std::string typed = verbonik::typedStress(toUtf8String(value.toString().trimmed()));
    if (typed.empty()) {
        // Clearing removes the stress and both ticks, so the row is neither written into the text
        // nor added to the user's list.
        row.stressed.clear();
        row.typed.clear();
        row.ticked = false;
        row.toUserList = false;
    } else if (verbonik::marksStressOf(row.word, typed)) {
        row.typed = typed;
        // A stress on the capital the word starts with is in the text already.
        row.stressed = verbonik::stressedLike(row.word, typed).value_or(row.word);
        row.ticked = true;
    } else {
        emit stressRefused(QStringLiteral("«") + value.toString().trimmed() +
                           QStringLiteral("» — не слово «") + row.shown +
                           QStringLiteral("» с ударением: напишите его, ударную гласную — заглавной буквой."));
        return false;
    }
    // The whole row, from the word to the source column, is reported changed, because the tick,
    // the shown stress and the list tick can all change at once.
    emit dataChanged(this->index(index.row(), WordColumn), this->index(index.row(), SourceColumn));
    emit ticksChanged();
    return true;
}

Qt::ItemFlags StressWordsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    // The word tick is checkable in both lists, but the fourth column is checkable only in the
    // unknown list, where it is the list tick.
    if (index.column() == WordColumn || (kind_ == Kind::Unknown && index.column() == SourceColumn))
        flags |= Qt::ItemIsUserCheckable;
    if (kind_ == Kind::Unknown && index.column() == StressColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant StressWordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case WordColumn:
        return QStringLiteral("Слово");
    case StressColumn:
        return QStringLiteral("Ударение");
    case CountColumn:
        return QStringLiteral("Кол-во");
    case SourceColumn:
        return kind_ == Kind::Unknown ? QStringLiteral("В свой список") : QStringLiteral("Источник");
    default:
        return {};
    }
}
