#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// One occurrence of a homograph found in the document.
struct FoundRecord {
    std::optional<bool> check;   // the user's mark; null when the record is created
    std::string omograph;        // the key of the homograph list, at most 40 bytes
    std::string index;           // "0", or the number of the variant written, at most 2 bytes
    std::string phrase;          // the context of the occurrence, at most 200 bytes
    std::optional<int> count;    // records of the same homograph; null until counted
    // Where in `phrase` (byte offset) the occurrence this record stands for begins, as the
    // search built the phrase around it. Kept in memory only: found lists do not store it, so
    // records loaded or imported do not know it.
    std::optional<std::uint16_t> homographAt = std::nullopt;
};

inline constexpr std::size_t OmographWidth = 40;
inline constexpr std::size_t IndexWidth = 2;
inline constexpr std::size_t PhraseWidth = 200;

// `text` cut to at most `width` bytes, never inside a UTF-8 character.
std::string cutToWidth(std::string_view text, std::size_t width);

// The distinct homographs of `records`, in the order of the drop-down list (letter case
// ignored), and the largest count among them in `largestCount` when given.
std::vector<std::string> omographsOf(const std::vector<FoundRecord>& records, int* largestCount = nullptr);

// The found-homograph table: records in insertion order, a cursor, an optional filter, and
// listeners that follow it (the grid). Cursor moves go over the records the filter shows.
class FoundTable {
public:
    using Filter = std::function<bool(const FoundRecord&)>;

    class Listener {
    public:
        virtual ~Listener() = default;
        // The set of shown records changed as a whole.
        virtual void tableReset() = 0;
        // Fields of the record with this record index changed.
        virtual void recordChanged(std::size_t record) = 0;
        // The cursor moved (also after a reset).
        virtual void cursorMoved() = 0;
    };

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // Listeners hear nothing while updates are suspended; resuming tells them everything.
    void suspendUpdates();
    void resumeUpdates();
    bool updatesSuspended() const { return suspended_ > 0; }

    // Records, all of them, by record index (0-based, insertion order).
    std::size_t recordCount() const { return records_.size(); }
    const FoundRecord& record(std::size_t index) const { return records_[index]; }
    const std::vector<FoundRecord>& records() const { return records_; }

    void clear();
    // Empties the table like `clear` and hands its records over, for the caller to drop where
    // it costs the user nothing (freeing a large table takes a while).
    std::vector<FoundRecord> takeRecords();
    // Makes room for `records` records in all.
    void reserve(std::size_t records);
    // Appends a record (fields cut to their widths) and makes it current.
    void append(FoundRecord record);
    // Replaces the fields of a record (cut to their widths).
    void edit(std::size_t index, FoundRecord record);
    void setCount(std::size_t index, std::optional<int> count);
    void setCheck(std::size_t index, std::optional<bool> check);
    // Deletes a record; the cursor goes to the next shown record, or the last one.
    void remove(std::size_t index);
    // Deletes every record for which `condition` holds, in one pass; the cursor goes to the
    // first record. Returns the number deleted.
    std::size_t removeIf(const std::function<bool(const FoundRecord&)>& condition);
    // Replaces every record at once (loading a saved list); the cursor goes to the first.
    void assign(std::vector<FoundRecord> records);
    // Grows with every change of the records (not of the filter or the cursor), so a caller can
    // tell whether the table changed since it last looked.
    std::uint64_t revision() const { return revision_; }

    // For another thread while this one may go on changing the table: hands the records
    // [from, to) to `read` if the table is still at `revision`, and says whether it was. Only
    // the records' changes wait for it, and it waits for them; nothing else of the table is
    // safe to touch from another thread.
    bool readRecords(std::uint64_t revision, std::size_t from, std::size_t to,
                     const std::function<void(const FoundRecord&)>& read) const;

    // Filtering: the callback decides which records are shown while filtering is on.
    void setFilter(Filter filter);
    void setFiltered(bool filtered);
    bool filtered() const { return filtered_; }
    // Applies the filter anew (after its criteria changed); the cursor stays if still shown.
    void refresh();

    // Records shown: all of them, or those the filter lets through.
    std::size_t shownCount() const;
    std::size_t shownRecord(std::size_t row) const;  // record index of a shown row
    std::size_t rowOf(std::size_t record) const;     // shown row of a record, or npos
    bool isShown(std::size_t record) const;

    // The cursor: the record index of the current record, or npos when nothing is shown.
    std::size_t current() const { return current_; }
    const FoundRecord* currentRecord() const;
    // 1-based position of the current record among all records; 0 when there is none.
    std::size_t recNo() const;
    bool atEnd() const { return eof_; }
    bool atStart() const { return bof_; }

    void first();
    void last();
    void next();
    void prior();
    // Moves by `distance` shown records; stops at either end. Returns the distance moved.
    long moveBy(long distance);
    // Makes a record current if it is shown.
    bool moveTo(std::size_t record);

private:
    void rebuildShown();
    void setCurrentRow(std::size_t row);
    void notifyReset();
    void notifyChanged(std::size_t record);
    void notifyCursor();

    std::vector<FoundRecord> records_;
    std::uint64_t revision_ = 0;
    // Held by every change of `records_` and `revision_` and by readRecords.
    mutable std::shared_mutex recordsMutex_;
    std::vector<std::size_t> shown_;  // record indices while filtered
    Filter filter_;
    bool filtered_ = false;
    std::size_t current_ = npos;
    bool eof_ = true;
    bool bof_ = true;
    int suspended_ = 0;
    std::vector<Listener*> listeners_;
};

} // namespace verbonik
