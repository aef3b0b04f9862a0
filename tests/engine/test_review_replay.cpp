#include "homographs/HomographList.h"
#include "homographs/SearchHomographs.h"
#include "review/FoundListFile.h"
#include "review/HomographPattern.h"
#include "review/Replacement.h"
#include "review/ReviewReplay.h"
#include "review/Variants.h"
#include "text/Regex.h"

#include <gtest/gtest.h>

using namespace verbonik;

namespace {

const Lines List = {"замок=зАмок,замОк", "мука=мУка,мукА"};

// A review as the window makes it: the search, then variant `variant` written at record
// `record` under the cursor, for each pair in turn. Returns the text; `records` get the table
// as a found-list file gives it back.
std::string reviewed(std::string text, const std::vector<std::pair<std::size_t, int>>& choices,
                     std::vector<FoundRecord>& records)
{
    FoundTable table;
    SearchHomographs({text, sortIgnoringCase(List), true, 3}, table);  // "Поиск всех омографов"
    std::string lower = lowerTextOf(text);
    for (const auto& [record, variant] : choices) {
        table.moveTo(record);
        const std::string omograph = table.record(record).omograph;
        const std::string pattern(DefaultSearchPattern);
        const Regex expression(translatePattern(pattern.substr(0, pattern.find("$$")) + escapedForPattern(omograph) +
                                                    pattern.substr(pattern.find("$$") + 2),
                                                ReplacementSeparators),
                               true);
        const std::vector<std::string> variants = splitVariants(*findHomographLine(List, omograph));
        ReplacementContext context{text, lower, expression, variants, ReplacementSeparators};
        EXPECT_TRUE(replaceOwnOccurrence(table, context, variant).replaced) << record;
    }
    records = readTableImage(writeTableImage(table.records()));
    return text;
}

ReviewReplaySummary replay(std::string& text, const std::vector<FoundRecord>& records,
                           std::optional<int> forUndecided = std::nullopt)
{
    return replayReview(records, {text, List, DefaultSearchPattern, ReplacementSeparators, forUndecided});
}

} // namespace

TEST(ReviewReplay, TheReviewOfOneEditionIsWrittenIntoTheNext)
{
    const std::string first = "Старый замок стоял.\nМука была хорошая, а жизнь — мука.\nНа двери висел замок.\n";
    std::vector<FoundRecord> records;
    // Records: замок ×2, then мука ×2 with one phrase; each gets its own variant, a sentence
    // start keeping its capital.
    const std::string done = reviewed(first, {{0, 1}, {1, 2}, {2, 2}, {3, 1}}, records);
    ASSERT_EQ(done, "Старый зАмок стоял.\nМукА была хорошая, а жизнь — мУка.\nНа двери висел замОк.\n");

    // The next edition has a preface: the same choices land at the same phrases.
    std::string next = "Предисловие: замок и мука.\n" + first;
    const ReviewReplaySummary summary = replay(next, records);
    EXPECT_EQ(next, "Предисловие: замок и мука.\n" + done);
    EXPECT_EQ(summary.replaced, 4u);
    EXPECT_EQ(summary.failed, 0u);

    // Replaying on the reviewed text changes nothing.
    std::string again = done;
    replay(again, records);
    EXPECT_EQ(again, done);
}

TEST(ReviewReplay, UndecidedRecordsAndLostPhrases)
{
    const std::string first = "Старый замок стоял.\nМука была хорошая.\nНа двери висел замок.\n";
    std::vector<FoundRecord> records;
    reviewed(first, {{1, 2}}, records);

    // Only the decided record is written; a phrase the edition lost is counted, not guessed.
    std::string next = "Старый замок стоял.\nНа двери висел замок.\n";
    ReviewReplaySummary summary = replay(next, records);
    EXPECT_EQ(next, "Старый замок стоял.\nНа двери висел замОк.\n");
    EXPECT_EQ(summary.replaced, 1u);

    // The rest get the variant chosen for them, as "все" writes the selected one.
    next = first;
    summary = replay(next, records, 1);
    EXPECT_EQ(next, "Старый зАмок стоял.\nМУка была хорошая.\nНа двери висел замОк.\n");
    EXPECT_EQ(summary.replaced, 3u);

    // A variant the list does not have fails that record alone.
    next = first;
    summary = replay(next, records, 5);
    EXPECT_EQ(next, "Старый замок стоял.\nМука была хорошая.\nНа двери висел замОк.\n");
    EXPECT_EQ(summary.failed, 2u);
    EXPECT_NE(summary.lastFailure.find("нет варианта 5"), std::string::npos);
}

TEST(ReviewReplay, UndecidedRecordsTakeTheOccurrenceTheirPhraseWasBuiltAround)
{
    // Phrases at the ends of lines hold the homograph twice; the record's own one is not the
    // one nearest the middle. Lists of lower-case words only and of every occurrence alike.
    const Lines list = {"мука=мУка,мукА", "дорога=дорОга,дорогА"};
    const std::string text = "Старый замок стоял на холме. Мука была хорошая, а жизнь — мука.\n"
                             "Дорога шла вдоль реки, и дорога эта была ему дорога.\n";
    for (const bool everyOccurrence : {false, true}) {
        for (const int wordsAround : {3, 2}) {
            SCOPED_TRACE(std::to_string(everyOccurrence) + " " + std::to_string(wordsAround));
            FoundTable table;
            SearchHomographs({text, sortIgnoringCase(list), everyOccurrence, wordsAround}, table);
            const std::vector<FoundRecord> records = readTableImage(writeTableImage(table.records()));
            std::string written = text;
            const ReviewReplaySummary summary =
                replayReview(records, {written, list, DefaultSearchPattern, ReplacementSeparators, 1});
            EXPECT_EQ(summary.failed, 0u) << summary.lastFailure;
            EXPECT_EQ(written, everyOccurrence
                                   ? "Старый замок стоял на холме. МУка была хорошая, а жизнь — мУка.\n"
                                     "ДорОга шла вдоль реки, и дорОга эта была ему дорОга.\n"
                                   : "Старый замок стоял на холме. Мука была хорошая, а жизнь — мУка.\n"
                                     "Дорога шла вдоль реки, и дорОга эта была ему дорОга.\n");
        }
    }
}
