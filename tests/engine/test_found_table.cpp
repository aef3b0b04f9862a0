/*
 * Exercises the table of found records and two helpers beside it. Fields are cut to byte widths on
 * character boundaries. A cursor walks only the records a filter shows, while record numbers still
 * count every record. Listeners are told of changes, or told once after a batch when updates are
 * suspended. A revision number moves only when the records themselves change, and reads meant for
 * another thread check it. CalcRange's run counting and Times' minute formatting are checked as
 * well.
 */
#include "homographs/CalcRange.h"
#include "homographs/FoundTable.h"
#include "homographs/Times.h"

#include <gtest/gtest.h>

#include <functional>

using namespace verbonik;

namespace {

// Fields in brace order are check, omograph, index, phrase and count; check and count are left
// empty, and the index is always "0".
FoundRecord occurrence(const std::string& omograph, const std::string& phrase = "фраза")
{
    return {std::nullopt, omograph, "0", phrase, std::nullopt};
}

// Each "ж" takes two bytes in UTF-8, so count letters fill 2 × count bytes; the cutting cases rely
// on this to land a bound inside or between letters.
std::string russianLetters(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "ж";
    return text;
}

// Counts each kind of notification, so a test can tell how many were sent and of which kind.
struct CountingListener : FoundTable::Listener {
    int resets = 0, changes = 0, moves = 0;
    void tableReset() override { ++resets; }
    void recordChanged(std::size_t) override { ++changes; }
    void cursorMoved() override { ++moves; }
};

} // namespace

TEST(FoundTable, CutsFieldsToTheirByteWidthsBetweenCharacters)
{
    struct Case {
        std::string input;
        std::size_t width;
        std::string output;
    };
    // The cases fix the widths: 150 letters (300 bytes) cut to 100 letters gives 200 bytes for a
    // phrase. With a leading "a" the 200-byte bound falls inside the 100th letter, so that letter
    // is dropped whole: 1 + 99 × 2 = 199 bytes. Omographs take 40 bytes and indexes 2, so "ж1"
    // keeps only "ж".
    const Case cases[] = {
        {russianLetters(150), PhraseWidth, russianLetters(100)},
        {"a" + russianLetters(150), PhraseWidth, "a" + russianLetters(99)},  // no half letter
        {std::string(41, 'x'), OmographWidth, std::string(40, 'x')},
        {"12", IndexWidth, "12"},
        {"ж1", IndexWidth, "ж"},
        {"", PhraseWidth, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutToWidth(c.input, c.width), c.output) << c.input;

    FoundTable table;
    // append applies the same cuts to each field: a 30-letter omograph (60 bytes) becomes 20
    // letters (40 bytes), and "123" becomes "12".
    table.append({std::nullopt, russianLetters(30), "123", russianLetters(150), std::nullopt});
    EXPECT_EQ(table.record(0).omograph, russianLetters(20));
    EXPECT_EQ(table.record(0).index, "12");
    EXPECT_EQ(table.record(0).phrase, russianLetters(100));
}

TEST(FoundTable, CursorMovesOverShownRecordsAndStopsAtTheEnds)
{
    FoundTable table;
    for (const char* omograph : {"а", "б", "а", "в", "а"})
        table.append(occurrence(omograph));
    // recNo is 1-based, so the fifth appended record reads as 5.
    EXPECT_EQ(table.recNo(), 5u);  // an appended record becomes current
    table.first();
    EXPECT_EQ(table.recNo(), 1u);
    // moveBy returns the steps actually taken: from record 1, three steps reach record 4.
    EXPECT_EQ(table.moveBy(3), 3);
    EXPECT_EQ(table.recNo(), 4u);
    // Only one record lies past record 4, so a request for ten steps returns 1 and leaves the
    // cursor at the end.
    EXPECT_EQ(table.moveBy(10), 1);
    EXPECT_TRUE(table.atEnd());
    table.prior();
    EXPECT_EQ(table.recNo(), 4u);
    // From record 4 only three steps back are possible, ending on record 1.
    EXPECT_EQ(table.moveBy(-10), -3);
    EXPECT_TRUE(table.atStart());

    // The filter shows records 1, 3 and 5. The cursor is on record 1, which stays shown, so it
    // does not move.
    table.setFilter([](const FoundRecord& r) { return r.omograph == "а"; });
    table.setFiltered(true);
    EXPECT_EQ(table.shownCount(), 3u);
    EXPECT_EQ(table.recNo(), 1u);  // the current record is still shown
    table.next();
    EXPECT_EQ(table.recNo(), 3u);  // record numbers count every record
    table.last();
    EXPECT_EQ(table.recNo(), 5u);
    // moveTo takes a 0-based index; index 1 is the hidden "б", so the move is refused.
    EXPECT_FALSE(table.moveTo(1));
    table.setFiltered(false);
    // Turning the filter off keeps the cursor on the same record.
    EXPECT_EQ(table.recNo(), 5u);
}

TEST(FoundTable, DeletesAndEditsRecords)
{
    FoundTable table;
    for (const char* omograph : {"а", "б", "в"})
        table.append(occurrence(omograph));
    table.moveTo(1);
    // The removed record was current; "в" moves into its place and becomes current.
    table.remove(1);
    EXPECT_EQ(table.recordCount(), 2u);
    EXPECT_EQ(table.currentRecord()->omograph, "в");  // the following record becomes current
    // Removing the last record makes the one before it current, because nothing follows.
    table.remove(1);
    EXPECT_EQ(table.currentRecord()->omograph, "а");
    table.setCheck(0, true);
    EXPECT_EQ(table.record(0).check, std::optional<bool>(true));
    // removeIf returns how many records it removed; an empty table has no current record and
    // reports recNo 0.
    EXPECT_EQ(table.removeIf([](const FoundRecord&) { return true; }), 1u);
    EXPECT_EQ(table.currentRecord(), nullptr);
    EXPECT_EQ(table.recNo(), 0u);
}

TEST(FoundTable, TakingTheRecordsEmptiesTheTableAndTellsItsViews)
{
    FoundTable table;
    for (const char* omograph : {"а", "б"})
        table.append(occurrence(omograph));
    table.setFilter([](const FoundRecord&) { return true; });
    table.setFiltered(true);
    table.moveTo(1);
    CountingListener listener;
    // The listener is added after the setup, so only what takeRecords sends is counted.
    table.addListener(&listener);
    // takeRecords moves every record out. The shown list and the cursor are cleared with them, and
    // listeners get a single reset.
    const std::vector<FoundRecord> taken = table.takeRecords();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].omograph, "б");
    EXPECT_EQ(table.recordCount(), 0u);
    EXPECT_EQ(table.shownCount(), 0u);
    EXPECT_EQ(table.currentRecord(), nullptr);
    EXPECT_EQ(listener.resets, 1);
    // Detaches the listener while the table still holds a pointer to it.
    table.removeListener(&listener);
}

TEST(FoundTable, SuspendedUpdatesAreToldOnceOnResume)
{
    FoundTable table;
    CountingListener listener;
    table.addListener(&listener);
    table.suspendUpdates();
    for (int i = 0; i < 100; ++i)
        table.append(occurrence("а"));
    // While updates are suspended, neither the 100 appends nor setCount sends anything.
    table.setCount(3, 1);
    EXPECT_EQ(listener.resets + listener.changes + listener.moves, 0);
    // Resuming sends one reset and one cursor move for the whole batch. After that, each cursor
    // move is sent at once.
    table.resumeUpdates();
    EXPECT_EQ(listener.resets, 1);
    EXPECT_EQ(listener.moves, 1);
    table.next();
    EXPECT_EQ(listener.moves, 2);
    table.removeListener(&listener);
}

// Each record gets the length of the run of equal consecutive omographs it belongs to. maxCount
// gets the longest run, and the cursor is left on the first record.
TEST(CalcRange, CountsEveryRunAndFindsTheLargest)
{
    struct Case {
        std::vector<std::string> omographs;
        std::vector<int> counts;
        int maxCount;
    };
    const Case cases[] = {
        {{"а", "а", "а", "б", "б", "б", "б", "б"}, {3, 3, 3, 5, 5, 5, 5, 5}, 5},
        {{"б", "б", "б", "б", "б", "а", "а", "а"}, {5, 5, 5, 5, 5, 3, 3, 3}, 5},
        {{"а"}, {1}, 1},
        {{"а", "б", "а"}, {1, 1, 1}, 1},  // runs, not totals
    };
    for (const auto& c : cases) {
        FoundTable table;
        for (const auto& omograph : c.omographs)
            table.append(occurrence(omograph));
        // Starts at -1 so the test sees CalcRange overwrite it.
        int maxCount = -1;
        CalcRange(table, maxCount);
        std::vector<int> counts;
        for (const auto& record : table.records())
            counts.push_back(record.count.value_or(-1));
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(maxCount, c.maxCount);
        EXPECT_EQ(table.recNo(), 1u);
    }
}

TEST(CalcRange, EmptyTableKeepsMaxCount)
{
    FoundTable table;
    int maxCount = 7;
    // With no records there is no run, so maxCount keeps its value.
    CalcRange(table, maxCount);
    EXPECT_EQ(maxCount, 7);
}

TEST(Times, FormatsMinutesSecondsMilliseconds)
{
    EXPECT_EQ(Times(0, 0), "00:00.000");
    // The result is the span from the first time to the second: 62345 − 1000 = 61345 ms, which is
    // 1 min 1 s 345 ms.
    EXPECT_EQ(Times(1000, 62345), "01:01.345");
    // 3600005 ms is 1 h 0 min 0.005 s; only minutes, seconds and milliseconds are printed.
    EXPECT_EQ(Times(0, 3600 * 1000 + 5), "00:00.005");  // hours are dropped
    EXPECT_EQ(Times(0, 59 * 60000 + 59999), "59:59.999");
}

TEST(FoundTable, RevisionGrowsWithEveryChangeOfTheRecordsOnly)
{
    FoundTable table;
    std::uint64_t seen = table.revision();
    // Runs a step, checks whether the revision moved, and then keeps the new value so each step is
    // judged on its own.
    auto changes = [&](const char* what, const std::function<void()>& step, bool expected) {
        step();
        EXPECT_EQ(table.revision() != seen, expected) << what;
        seen = table.revision();
    };
    changes("append", [&] { table.append({std::nullopt, "замок", "0", "замок", 1}); }, true);
    changes("append", [&] { table.append({std::nullopt, "мука", "0", "мука", 1}); }, true);
    changes("check", [&] { table.setCheck(0, true); }, true);
    changes("count", [&] { table.setCount(1, 2); }, true);
    changes("edit", [&] { table.edit(0, {true, "замок", "1", "зАмок", 1}); }, true);
    // Moving the cursor, filtering and a removeIf that removes nothing leave the revision as it
    // was.
    changes("cursor", [&] { table.next(); }, false);
    changes("filter", [&] { table.setFilter([](const FoundRecord& r) { return r.omograph == "мука"; }); table.setFiltered(true); }, false);
    changes("nothing removed", [&] { table.removeIf([](const FoundRecord&) { return false; }); }, false);
    changes("removed", [&] { table.removeIf([](const FoundRecord& r) { return r.omograph == "мука"; }); }, true);
    changes("assign", [&] { table.assign({}); }, true);
}

TEST(FoundTable, RecordsAreReadForAnotherThreadOnlyAtTheirRevision)
{
    FoundTable table;
    table.assign({{std::nullopt, "замок", "0", "один замок", std::nullopt},
                  {std::nullopt, "мука", "0", "одна мука", std::nullopt}});
    const std::uint64_t revision = table.revision();
    std::vector<std::string> read;
    const auto take = [&read](const FoundRecord& record) { read.push_back(record.phrase); };
    // The range is half-open, so 1 to 2 reads only the second record.
    EXPECT_TRUE(table.readRecords(revision, 1, 2, take));
    EXPECT_EQ(read, std::vector<std::string>{"одна мука"});
    // Moving the cursor or filtering is no change of the records.
    table.last();
    table.setFilter([](const FoundRecord& record) { return record.omograph == "мука"; });
    table.setFiltered(true);
    EXPECT_TRUE(table.readRecords(revision, 0, 2, take));
    table.setCheck(0, true);
    read.clear();
    // After setCheck the old revision is stale, so the read is refused.
    EXPECT_FALSE(table.readRecords(revision, 0, 2, take));
    // Even at the current revision, a range past the two records is refused as a whole, and the
    // callback never runs.
    EXPECT_FALSE(table.readRecords(table.revision(), 0, 3, take));
    EXPECT_TRUE(read.empty());
    // Every change of the records moves the revision: removals too.
    const std::uint64_t beforeRemoval = table.revision();
    EXPECT_EQ(table.removeIf([](const FoundRecord& record) { return record.omograph == "замок"; }), 1u);
    EXPECT_NE(table.revision(), beforeRemoval);
    EXPECT_TRUE(table.readRecords(table.revision(), 0, 1, take));
    EXPECT_EQ(read, std::vector<std::string>{"одна мука"});
}
