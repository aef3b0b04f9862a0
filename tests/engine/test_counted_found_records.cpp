// The records verbonik-cli writes without a table equal the table's after the search, the second
// pass and CalcRange, field for field, and so does the found-list file made from them.
#include "homographs/CalcRange.h"
#include "homographs/CountedFoundRecords.h"
#include "homographs/HomographOccurrences.h"
#include "homographs/SearchHomographs.h"
#include "review/FoundListFile.h"
#include "review/ProcessedRecords.h"

#include "RussianTextGenerator.h"
#include "support/StressedText.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace verbonik;

namespace {

enum class Mode { OnePass, TwoPass, All };

std::string shown(const FoundRecord& record)
{
    std::ostringstream out;
    out << (record.check ? (*record.check ? "1" : "0") : "-") << " | " << record.omograph << " | " << record.index
        << " | " << record.phrase << " | " << (record.count ? std::to_string(*record.count) : "-") << " | "
        << (record.homographAt ? std::to_string(*record.homographAt) : "-");
    return out.str();
}

std::vector<std::string> shown(const std::vector<FoundRecord>& records)
{
    std::vector<std::string> lines;
    for (const FoundRecord& record : records)
        lines.push_back(shown(record));
    return lines;
}

// What the window's table holds after the search command.
std::vector<FoundRecord> inTable(const std::string& text, const Lines& list, Mode mode, int n)
{
    FoundTable table;
    SearchHomographs({text, list, mode != Mode::OnePass, n}, table);
    if (mode == Mode::TwoPass)
        deleteRecordsLackingListedHomograph(table);
    int maxCount = 0;
    CalcRange(table, maxCount);
    return table.records();
}

struct Streamed {
    std::size_t counted = 0;
    std::vector<FoundRecord> records;
    std::string file;  // the found-list file made from them as they come
};

Streamed streamed(const std::string& text, const Lines& list, Mode mode, int n)
{
    const HomographOccurrences found({text, list, mode != Mode::OnePass, n});
    const CountedFoundRecords counted(found, mode == Mode::TwoPass);
    Streamed result;
    result.counted = counted.count();
    for (CountedFoundRecords::Reader reader = counted.read();;) {
        FoundRecord record;
        if (!reader.next(record))
            break;
        result.records.push_back(record);
    }
    CountedFoundRecords::Reader reader = counted.read();
    writeFoundListStream(
        counted.count(),
        [&reader](std::size_t from, std::size_t to, const std::function<void(const FoundRecord&)>& take) {
            FoundRecord record;
            for (std::size_t i = from; i < to; ++i) {
                if (!reader.next(record))
                    return false;
                take(record);
            }
            return true;
        },
        [&result](std::string_view piece) { result.file += piece; });
    return result;
}

std::string repeated(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

} // namespace

TEST(CountedFoundRecords, EqualTheTableAfterTheSearchTheSecondPassAndCalcRange)
{
    const std::string longWord(60, 'x');
    // Two keys of more than the field's 40 bytes that the table stores alike.
    const std::string longKey(40, 'q');
    const std::vector<std::string> texts = {
        "Замок стоял. Старый замок. зАмок",
        "Замок стоял.\n  Старый замок. \nзАмок\nСтарый замок.\nСтарый замок.\n",
        // A homograph the second pass drops between two runs of another: the runs become one.
        "Мука!\nзамок стоит.\nМУКА\nи мука тоже\n",
        // Lines of more words than the phrase and of more bytes than the field.
        repeated("раз замок два три мука четыре пять шесть замок семь восемь девять десять мука\n", 3) +
            longWord + " " + longWord + " замок " + longWord + " " + longWord + " Замок " + longWord + "\n" +
            "замок" + std::string(300, ' ') + "x\n",
        longKey + "a и " + longKey + "b, " + longKey + "a\nзамок",
        "\xEF\xBB\xBFзамок в «замке» — замок-крепость, „Замок“.\r\nМосква, Москва и москва\n",
        stressSome(bench::generateRussianText(20000, 7), 7),
        stressSome(bench::generateRussianText(20000, 8, 0.3), 8),
        "",
    };
    // In search order: keys listed more than once, next to each other and apart, a key written
    // with capitals, keys longer than the field.
    const Lines list = {"атлас=Атлас,атлАс", "замок=зАмок,замОк", "замок=замОк", "Москва=МосквА",
                        "мука=мУка,мукА", "дорога=дОрога,дорОга", "замок=зАмок", longKey + "a=" + longKey + "A",
                        longKey + "b=" + longKey + "B", "москва=москвА", "стоит=стОит,стоИт", "полки=пОлки,полкИ"};
    for (std::size_t t = 0; t < texts.size(); ++t)
        for (Mode mode : {Mode::OnePass, Mode::TwoPass, Mode::All})
            for (int n = 1; n <= 4; ++n) {
                SCOPED_TRACE("text " + std::to_string(t) + " mode " + std::to_string(int(mode)) + " n " +
                             std::to_string(n));
                const std::vector<FoundRecord> expected = inTable(texts[t], list, mode, n);
                const Streamed got = streamed(texts[t], list, mode, n);
                EXPECT_EQ(got.counted, expected.size());
                EXPECT_EQ(shown(got.records), shown(expected));
                EXPECT_EQ(got.file, foundListStream(expected));
            }
}

TEST(CountedFoundRecords, CountRunsAsCalcRangeDoes)
{
    // The table's counts, spelt out: a key listed twice in a row is one run of both lists'
    // records; apart, two runs; the second pass joins the runs around a homograph it drops.
    const auto counts = [](const std::string& text, const Lines& list, Mode mode) {
        std::vector<std::string> got;
        for (const FoundRecord& record : streamed(text, list, mode, 3).records)
            got.push_back(record.omograph + " " + std::to_string(record.count.value_or(-1)));
        return got;
    };
    const std::string text = "Мука!\nзамок стоит.\nМУКА\nи мука тоже\n";
    const Lines apart = {"замок=зАмок", "мука=мУка", "замок=замОк"};
    EXPECT_EQ(counts(text, {"замок=зАмок", "замок=замОк", "мука=мУка"}, Mode::All),
              (std::vector<std::string>{"замок 2", "замок 2", "мука 3", "мука 3", "мука 3"}));
    EXPECT_EQ(counts(text, apart, Mode::All),
              (std::vector<std::string>{"замок 1", "мука 3", "мука 3", "мука 3", "замок 1"}));
    EXPECT_EQ(counts(text, apart, Mode::OnePass), (std::vector<std::string>{"замок 1", "мука 1", "замок 1"}));
    EXPECT_EQ(counts(text, apart, Mode::TwoPass), (std::vector<std::string>{"замок 1", "мука 1", "замок 1"}));
    EXPECT_EQ(counts("Мука!\nзамок стоит.\nМУКА\n", apart, Mode::TwoPass),
              (std::vector<std::string>{"замок 2", "замок 2"}));
}
