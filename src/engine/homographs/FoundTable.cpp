/*
 * Holds the found records in insertion order, an ascending list of the indices the filter lets
 * through, and a cursor over those shown rows. Every change of the records takes the exclusive
 * lock and bumps the revision, so readRecords on another thread sees it whole or not at all. The
 * shown list, cursor and listeners stay on the owning thread. Changes rebuild the shown list
 * before listeners hear of them. A suspend counter holds every notice back until the outermost
 * resume sends one reset and one cursor notice.
 */
#include "homographs/FoundTable.h"

#include "homographs/HomographList.h"
#include "text/Utf8.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace verbonik {

// Skips set lookups while one homograph's records follow each other; the set drops duplicates
// anyway. Empty input gives no homographs and a largest count of 0.
std::vector<std::string> omographsOf(const std::vector<FoundRecord>& records, int* largestCount)
{
    std::set<std::string> distinct;
    const std::string* previous = nullptr;
    int largest = 0;
    for (const auto& record : records) {
        // The records of one homograph mostly follow each other.
        if (previous == nullptr || *previous != record.omograph)
            distinct.insert(record.omograph);
        previous = &record.omograph;
        largest = std::max(largest, record.count.value_or(0));
    }
    if (largestCount != nullptr)
        *largestCount = largest;
    return sortIgnoringCase({distinct.begin(), distinct.end()});
}
namespace {

// Cuts the fields where they stand: a record that fits is not touched.
void cutFieldsInPlace(FoundRecord& record)
{
    if (record.omograph.size() > OmographWidth)
        record.omograph = cutToWidth(record.omograph, OmographWidth);
    if (record.index.size() > IndexWidth)
        record.index = cutToWidth(record.index, IndexWidth);
    if (record.phrase.size() > PhraseWidth)
        record.phrase = cutToWidth(record.phrase, PhraseWidth);
}

FoundRecord cutFields(FoundRecord record)
{
    cutFieldsInPlace(record);
    return record;
}

} // namespace

std::string cutToWidth(std::string_view text, std::size_t width)
{
    // Example: one ASCII letter, then two-byte letters, at width 40. Byte 40 is the second half of
    // the letter in bytes 39–40, so 39 bytes are kept.
    if (text.size() <= width)
        return std::string(text);
    std::size_t end = width;
    // Step back over continuation bytes to the start of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

void FoundTable::addListener(Listener* listener)
{
    // Duplicates are not checked: a listener added twice hears everything twice; removeListener
    // drops every copy.
    listeners_.push_back(listener);
}

void FoundTable::removeListener(Listener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void FoundTable::suspendUpdates()
{
    ++suspended_;
}

void FoundTable::resumeUpdates()
{
    // A resume without a suspend is ignored. Held per-record notices are not replayed; the reset
    // stands for them.
    if (suspended_ == 0 || --suspended_ > 0)
        return;
    notifyReset();
    notifyCursor();
}

void FoundTable::clear()
{
    {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        records_.clear();
    }
    rebuildShown();
    setCurrentRow(npos);
    notifyReset();
    notifyCursor();
}

std::vector<FoundRecord> FoundTable::takeRecords()
{
    std::vector<FoundRecord> records;
    {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        records = std::move(records_);
    }
    // Empties the moved-from vector, rebuilds the shown list, drops the cursor and bumps the
    // revision again.
    clear();
    return records;
}

void FoundTable::reserve(std::size_t records)
{
    // Growing the vector moves records a concurrent readRecords may be reading.
    const std::unique_lock lock(recordsMutex_);
    records_.reserve(records);
}

void FoundTable::append(FoundRecord record)
{
    // Cut before locking, so readers wait only for the push.
    FoundRecord cut = cutFields(std::move(record));
    {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        records_.push_back(std::move(cut));
    }
    const std::size_t index = records_.size() - 1;
    // The new index is the largest, so pushing it keeps shown_ ascending for rowOf.
    if (filtered_ && filter_ && filter_(records_[index]))
        shown_.push_back(index);
    notifyReset();
    if (isShown(index)) {
        current_ = index;
        eof_ = bof_ = false;
    }
    notifyCursor();
}

void FoundTable::edit(std::size_t index, FoundRecord record)
{
    FoundRecord cut = cutFields(std::move(record));
    {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        records_[index] = std::move(cut);
    }
    notifyChanged(index);
}

void FoundTable::setCount(std::size_t index, std::optional<int> count)
{
    {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        records_[index].count = count;
    }
    notifyChanged(index);
}

void FoundTable::setCheck(std::size_t index, std::optional<bool> check)
{
    {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        records_[index].check = check;
    }
    notifyChanged(index);
}

void FoundTable::remove(std::size_t index)
{
    // Read before the erase shifts indices.
    const std::size_t row = rowOf(current_);
    {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        records_.erase(records_.begin() + static_cast<long>(index));
    }
    const std::size_t oldCurrent = current_;
    rebuildShown();
    notifyReset();
    if (oldCurrent == npos || shownCount() == 0) {
        setCurrentRow(npos);
    } else if (oldCurrent == index) {
        // The deleted record's row goes to the record after it, or to the new last row: deleting
        // row 4 of 5 leaves row 3 current.
        setCurrentRow(std::min(row, shownCount() - 1));
    } else {
        current_ = oldCurrent > index ? oldCurrent - 1 : oldCurrent;
    }
    notifyCursor();
}

std::size_t FoundTable::removeIf(const std::function<bool(const FoundRecord&)>& condition)
{
    const std::size_t before = records_.size();
    // The condition is asked first, with nothing held: it may let the window work meanwhile.
    std::vector<bool> removed(before);
    for (std::size_t i = 0; i < before; ++i)
        removed[i] = condition(records_[i]);
    // With no match, the lock and revision bump are skipped, but the cursor still returns to the
    // first row.
    if (std::find(removed.begin(), removed.end(), true) != removed.end()) {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        std::size_t i = 0;
        records_.erase(std::remove_if(records_.begin(), records_.end(), [&](const FoundRecord&) { return removed[i++]; }),
                       records_.end());
    }
    rebuildShown();
    notifyReset();
    setCurrentRow(shownCount() ? 0 : npos);
    notifyCursor();
    return before - records_.size();
}

void FoundTable::assign(std::vector<FoundRecord> records)
{
    // Taken over where they stand: a second list of a large table's records is not needed.
    for (auto& record : records)
        cutFieldsInPlace(record);
    {
        const std::unique_lock lock(recordsMutex_);
        ++revision_;
        // The parameter now holds the old records, freed at return, outside the lock.
        records_.swap(records);
    }
    rebuildShown();
    notifyReset();
    setCurrentRow(shownCount() ? 0 : npos);
    notifyCursor();
}

bool FoundTable::readRecords(std::uint64_t revision, std::size_t from, std::size_t to,
                             const std::function<void(const FoundRecord&)>& read) const
{
    const std::shared_lock lock(recordsMutex_);
    // A stale revision or a `to` past the end reads nothing.
    if (revision_ != revision || to > records_.size())
        return false;
    for (std::size_t i = from; i < to; ++i)
        read(records_[i]);
    return true;
}

void FoundTable::setFilter(Filter filter)
{
    // Only stored; shown rows change on the next setFiltered or refresh.
    filter_ = std::move(filter);
}

void FoundTable::setFiltered(bool filtered)
{
    if (filtered_ == filtered)
        return;
    filtered_ = filtered;
    refresh();
}

void FoundTable::refresh()
{
    const std::size_t previous = current_;
    rebuildShown();
    notifyReset();
    if (previous != npos && isShown(previous))
        current_ = previous;
    else
        setCurrentRow(shownCount() ? 0 : npos);
    notifyCursor();
}

std::size_t FoundTable::shownCount() const
{
    return filtered_ ? shown_.size() : records_.size();
}

std::size_t FoundTable::shownRecord(std::size_t row) const
{
    return filtered_ ? shown_[row] : row;
}

std::size_t FoundTable::rowOf(std::size_t record) const
{
    if (record == npos || record >= records_.size())
        return npos;
    if (!filtered_)
        return record;
    // Example: shown_ = {2, 5, 9}: record 5 is row 1, record 6 is npos.
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), record);
    return at != shown_.end() && *at == record ? static_cast<std::size_t>(at - shown_.begin()) : npos;
}

bool FoundTable::isShown(std::size_t record) const
{
    return rowOf(record) != npos;
}

const FoundRecord* FoundTable::currentRecord() const
{
    return current_ == npos ? nullptr : &records_[current_];
}

std::size_t FoundTable::recNo() const
{
    // Counts all records, not shown rows: with records 4 and 9 shown and 9 current, it is 10.
    return current_ == npos ? 0 : current_ + 1;
}

void FoundTable::first()
{
    setCurrentRow(shownCount() ? 0 : npos);
    notifyCursor();
}

void FoundTable::last()
{
    setCurrentRow(shownCount() ? shownCount() - 1 : npos);
    notifyCursor();
}

void FoundTable::next()
{
    moveBy(1);
}

void FoundTable::prior()
{
    moveBy(-1);
}

long FoundTable::moveBy(long distance)
{
    const std::size_t count = shownCount();
    if (count == 0) {
        eof_ = bof_ = true;
        notifyCursor();
        return 0;
    }
    std::size_t row = rowOf(current_);
    // A cursor on no shown row starts from row 0.
    if (row == npos)
        row = 0;
    const long from = static_cast<long>(row);
    const long wanted = from + distance;
    // Example: 5 rows, at row 3, moveBy(4) wants 7, stops at 4, sets eof_ and returns 1. Distance
    // 0 only snaps the cursor onto a shown row, silently.
    const long to = std::clamp(wanted, 0L, static_cast<long>(count) - 1);
    current_ = shownRecord(static_cast<std::size_t>(to));
    eof_ = wanted > to;
    bof_ = wanted < to;
    if (distance != 0)
        notifyCursor();
    return to - from;
}

bool FoundTable::moveTo(std::size_t record)
{
    if (!isShown(record))
        return false;
    current_ = record;
    eof_ = bof_ = false;
    notifyCursor();
    return true;
}

void FoundTable::rebuildShown()
{
    shown_.clear();
    // Unfiltered, shown_ stays empty and rows map to themselves; filtered with no filter, every
    // record is shown.
    if (!filtered_)
        return;
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (!filter_ || filter_(records_[i]))
            shown_.push_back(i);
}

void FoundTable::setCurrentRow(std::size_t row)
{
    // Takes a shown row, not a record index; npos clears the cursor and sets both end flags.
    current_ = row == npos ? npos : shownRecord(row);
    eof_ = bof_ = row == npos;
}

void FoundTable::notifyReset()
{
    if (suspended_ > 0)
        return;
    for (Listener* listener : listeners_)
        listener->tableReset();
}

void FoundTable::notifyChanged(std::size_t record)
{
    if (suspended_ > 0)
        return;
    for (Listener* listener : listeners_)
        listener->recordChanged(record);
}

void FoundTable::notifyCursor()
{
    if (suspended_ > 0)
        return;
    for (Listener* listener : listeners_)
        listener->cursorMoved();
}

} // namespace verbonik
