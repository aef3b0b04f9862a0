/*
 * Tests when a found homograph record counts as processed, meaning its occurrence carries a
 * stress, judged against a list of stressed variants. It also tests deleting processed records
 * from a FoundTable and deleting records whose phrase lacks the listed homograph. The remaining
 * tests cover looking up variants by homograph and recasing a chosen variant to match an
 * occurrence. Records come from markedRecord, where ⟨⟩ marks the record's own occurrence in its
 * phrase.
 */
#include "review/ProcessedRecords.h"
#include "review/StressedVariants.h"
#include "review/VariantCase.h"

#include "support/MarkedRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace verbonik {
namespace {

// Each entry is a homograph, "=", then its variants, with an upper-case vowel marking the stress.
const Lines List = {"вина=вИна,винА", "атлас=Атлас,атлАс", "осел=Осел,осЕл", "мука=мУка,мукА"};

// In the cases below, index "0" means no variant was chosen; any other index means one was.
FoundRecord recordOf(const std::string& omograph, const std::string& phrase, const std::string& index = "0")
{
    return markedRecord(omograph, phrase, std::nullopt, index);
}

TEST(ProcessedRecords, AnOccurrenceIsProcessedWhenItCarriesAStress)
{
    const StressedVariants variants(List);
    struct Case {
        const char* omograph;
        const char* index;
        const char* phrase;
        bool processed;
    };
    // The marked occurrence alone is judged. A sentence-start capital is no stress, but an
    // upper-case inner vowel or "ё" is. Unmarked phrases need every occurrence stressed, or just
    // one once a variant is chosen. A phrase without the homograph as a word, or with no homograph
    // at all, counts as processed.
    const Case cases[] = {
        {"вина", "0", "Его ⟨вина⟩ бесполезна.", false},          // lower case
        {"вина", "0", "Ушёл. ⟨Вина⟩ бесполезны.", false},        // a sentence start
        {"вина", "0", "⟨ВИНА⟩ БЕСПОЛЕЗНЫ", false},               // capitals, nothing chosen
        {"вина", "1", "⟨ВИНА⟩ БЕСПОЛЕЗНЫ", true},                // capitals, a variant chosen
        {"вина", "0", "Его ⟨винА⟩ бесполезна.", true},           // a stressed variant
        {"вина", "1", "Ушёл. ⟨ВИна⟩ бесполезны.", true},         // upper-case vowel inside
        {"атлас", "0", "⟨Атлас⟩ мира.", true},                   // a variant with its capital first
        {"осел", "0", "Старый ⟨осёл⟩ стоял.", true},             // "ё" tells the stress
        {"вина", "0", "⟨вИна⟩ и вина", true},                    // its own word, not the other
        {"вина", "0", "вИна и ⟨вина⟩", false},
        {"вина", "0", "Ушёл. ⟨Вина⟩ и вИна", false},
        {"вина", "0", "Его вина.", false},                       // read from a file
        {"вина", "0", "Вина бесполезны.", false},
        {"вина", "0", "Его винА и вИна.", true},                 // every occurrence stressed
        {"вина", "0", "Его винА и вина.", false},                // not every one
        {"вина", "2", "Его винА и вина.", true},                 // a variant chosen: one is enough
        {"вина", "2", "Его вина и вина.", false},
        {"вина", "0", "Его виноватый вид.", true},               // the homograph is gone
        {"вина", "0", "Бывина стоит.", true},                    // only inside another word
        {"", "0", "Пусто", true},                                // no homograph
        {"замок", "0", "Старый ⟨Замок⟩.", false},                // not in the list
        {"замок", "0", "Старый ⟨замОк⟩.", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isProcessed(recordOf(c.omograph, c.phrase, c.index), variants), c.processed)
            << c.omograph << " " << c.index << " " << c.phrase;
}

TEST(ProcessedRecords, AStaleOwnPlaceFallsBackToThePhrase)
{
    // The place the search noted no longer holds the homograph (a phrase edited elsewhere).
    FoundRecord record = recordOf("вина", "Его винА и ⟨вИна⟩.");
    // Byte 0 does not hold the homograph, so the whole phrase is judged, and both of its
    // occurrences carry a stress.
    record.homographAt = 0;
    EXPECT_TRUE(isProcessed(record, StressedVariants(List)));
    record.phrase = "Его вина.";
    // The place lies past the end of the phrase; the phrase's only occurrence is unstressed, so
    // the record is not processed.
    record.homographAt = 200;
    EXPECT_FALSE(isProcessed(record, StressedVariants(List)));
}

TEST(ProcessedRecords, DeletingRemovesOnlyReviewedRecords)
{
    FoundTable table;
    table.append(recordOf("вина", "Ушёл. ⟨Вина⟩ бесполезны."));
    table.append(recordOf("вина", "Ушёл. ⟨ВИна⟩ бесполезны.", "1"));
    table.append(recordOf("мука", "⟨мука⟩ и мУка"));
    table.append(recordOf("мука", "мука и ⟨мУка⟩"));
    table.append(recordOf("мука", "⟨МУКА⟩"));
    table.append(recordOf("", "строка без знака"));
    // The filter shows only "мука" records, yet deleting judges all six and turns the filter off.
    table.setFilter([](const FoundRecord& r) { return r.omograph == "мука"; });
    table.setFiltered(true);
    int steps = 0;
    // The callback runs once per record, and six records are judged.
    deleteProcessedRecords(table, StressedVariants(List), [&steps] { ++steps; });
    EXPECT_FALSE(table.filtered());
    EXPECT_EQ(steps, 6);
    // Kept are the sentence-start "Вина", the record whose own "мука" is unstressed, and the
    // all-capitals "МУКА" with nothing chosen.
    ASSERT_EQ(table.recordCount(), 3u);
    EXPECT_EQ(table.record(0).phrase, "Ушёл. Вина бесполезны.");
    EXPECT_EQ(table.record(1).phrase, "мука и мУка");
    EXPECT_EQ(table.record(2).phrase, "МУКА");
    EXPECT_EQ(table.recNo(), 1u);
}

TEST(ProcessedRecords, TheTwoPassSearchDropsPhrasesWithoutTheListedHomograph)
{
    FoundTable table;
    table.append(recordOf("замок", "Старый ⟨замок⟩."));
    table.append(recordOf("замок", "Старый ⟨зАмок⟩.", "1"));
    table.append(recordOf(" мука ", "мука и ⟨мУка⟩"));
    table.append(recordOf("мука", "⟨Мука⟩"));
    table.append(recordOf("", "мука"));
    int steps = 0;
    // The test expects a record to survive only when its phrase holds the trimmed homograph
    // exactly as written. "зАмок", "Мука" and the empty homograph are dropped.
    deleteRecordsLackingListedHomograph(table, [&steps] { ++steps; });
    EXPECT_EQ(steps, 5);
    ASSERT_EQ(table.recordCount(), 2u);
    EXPECT_EQ(table.record(0).phrase, "Старый замок.");
    EXPECT_EQ(table.record(1).phrase, "мука и мУка");
}

TEST(StressedVariants, FoundAsWrittenOrIgnoringCaseFirstLineWinning)
{
    // The duplicate "замок" line and the line with no "=" add nothing. Keys and variants are
    // trimmed of spaces.
    const StressedVariants variants({"Замок=зАмок,замОк", "замок=другой", "мука = мУка , мукА", "нет"});
    EXPECT_EQ(variants.of("замок"), (std::vector<std::string>{"зАмок", "замОк"}));
    EXPECT_EQ(variants.of("Замок"), (std::vector<std::string>{"зАмок", "замОк"}));
    EXPECT_EQ(variants.of(" МУКА "), (std::vector<std::string>{"мУка", "мукА"}));
    EXPECT_TRUE(variants.of("нет").empty());
    EXPECT_TRUE(variants.of("вина").empty());
    EXPECT_TRUE(StressedVariants().of("замок").empty());
}

TEST(VariantCase, TheOccurrencesCapitalsStay)
{
    struct Case {
        const char* occurrence;
        const char* variant;
        const char* written;
    };
    // An all-capitals occurrence stays in capitals, and a leading capital is carried onto the
    // variant. Inner capitals from an earlier stress are dropped, and an empty variant gives an
    // empty result.
    const Case cases[] = {
        {"вина", "вИна", "вИна"},
        {"Вина", "вИна", "ВИна"},   // a sentence start keeps its capital
        {"Вина", "винА", "ВинА"},
        {"ВИНА", "вИна", "ВИНА"},   // capitals stay capitals
        {"ВИна", "винА", "ВинА"},   // a stress chosen again: only the first capital stays
        {"вИна", "винА", "винА"},
        {"атлас", "Атлас", "Атлас"},
        {"Осел", "осЕл", "ОсЕл"},
        {"вина", "вина", "вина"},   // the bare homograph takes the stress back
        {"Вина", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(variantInCaseOf(c.occurrence, c.variant), c.written) << c.occurrence << " " << c.variant;
}

} // namespace
} // namespace verbonik
