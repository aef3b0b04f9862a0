/*
 * Checks how a homograph in a document is rewritten with one of its stressed variants, and how
 * each found record is tied to its own occurrence in the text. Review holds the document, its
 * lower-case copy, a found table, the variant items and a pattern. Review::replace puts the
 * escaped homograph where the pattern has "$$" and widens the pattern with translatePattern. It
 * then builds a ReplacementContext over the review's strings and calls ReplaceSelect in one of
 * four modes. search fills the table with SearchHomographs instead of hand-made records. The
 * randomised tests compare the lookup of places found once against a scan of the whole text for
 * each record.
 */
#include "Error.h"
#include "review/HomographPattern.h"
#include "review/Replacement.h"
#include "homographs/SearchHomographs.h"
#include "review/FoundListFile.h"
#include "review/ProcessedRecords.h"
#include "review/VariantCase.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/Words.h"

#include "support/MarkedRecord.h"

#include <gtest/gtest.h>

#include <random>

using namespace verbonik;

namespace {

// "$$" is where replace() puts the escaped homograph; the groups accept a line start or a space
// before it, and a word boundary or the end after it.
const std::string DefaultPattern = "(^|\\s)($$)(\\b|$)";
// Has nothing after the homograph, so AMatchNeverEndsInsideAWord expects the replacement itself to
// keep a match from ending inside a longer word.
const std::string OldPattern = "((^)|(\\s))($$)";  // a pattern stored by an earlier version
// Index 0 is the homograph itself; `selected` 1 and 2 pick the stressed variants, so variant 1
// writes "зАмок" and variant 2 writes "замОк".
const std::vector<std::string> ZamokItems = {"замок", "зАмок", "замОк"};

// A document, its found table (records of one homograph, filtered to it) and a command.
struct Review {
    // ReplaceSelect rewrites this string through the context; the tests read the result back from
    // here.
    std::string fileText;
    // Refreshed from fileText before every replacement, because an earlier replacement may have
    // changed the text under it.
    std::string lowerText;
    // Filled in the constructor or by search(); setFiltered(true) is still needed before the
    // multi-record modes act.
    FoundTable table;
    // Tests replace these when the homograph is not "замок" or when they need variants of another
    // length.
    std::vector<std::string> items = ZamokItems;

    // Must contain "$$"; replace() cuts the pattern around its first occurrence.
    std::string pattern = DefaultPattern;

    // A phrase may mark the occurrence its record stands for as "⟨замок⟩", as the search
    // knows it; a phrase without the mark is a record read from a file.
    Review(std::string text, const std::vector<std::pair<std::string, std::optional<bool>>>& phrases,
           std::string omograph = "замок")
        : fileText(std::move(text))
    {
        // A check of nullopt leaves the record neither marked nor unmarked; Smart treats it like
        // an unmarked one.
        for (const auto& [phrase, check] : phrases)
            table.append(recordOf(omograph, phrase, check));
        // Only records of this homograph are seen through the filter, as the window shows one
        // homograph at a time.
        table.setFilter([omograph](const FoundRecord& r) { return r.omograph == omograph; });
        // Puts the cursor on the first record, which is the one UnderCursor acts on when `current`
        // is left at 0.
        table.first();
    }

    // Static, so a test can make a lone record to pass to isProcessed without building a whole
    // review.
    static FoundRecord recordOf(const std::string& omograph, const std::string& phrase, std::optional<bool> check)
    {
        return markedRecord(omograph, phrase, check);
    }

    // `selected` indexes `items`, and -1 throws Error. `current` is the record whose homograph
    // builds the expression and which the cursor is moved to.
    ReplaceSummary replace(ReplaceMode mode, int selected, std::size_t current = 0)
    {
        const std::size_t placeholder = pattern.find("$$");
        const std::string expressionText = pattern.substr(0, placeholder) +
                                           escapedForPattern(table.record(current).omograph) +
                                           pattern.substr(placeholder + 2);
        // The translation makes \s also match the separators. The true flag makes the match ignore
        // case, so "Замок" and "ЗАМОК" are found by the lower-case homograph.
        const Regex expression(translatePattern(expressionText, ReplacementSeparators), true);
        // A variant of another length or other letters changes the text, so the copy is rebuilt
        // here rather than once in the constructor.
        lowerText = lowerTextOf(fileText);
        ReplacementContext context{fileText, lowerText, expression, items, ReplacementSeparators};
        // The cursor is moved last, after the expression is built from the same record.
        table.moveTo(current);
        // The summary holds the replaced, replacedAgain and failed counts and the last failure
        // message.
        return ReplaceSelect(table, context, mode, selected);
    }

    // Marks only the record `marked` (mode "по выбору" then replaces it alone).
    void markOnly(std::size_t marked)
    {
        // Sets every record's check, marking `marked` and clearing all others, so a leftover mark
        // from the constructor cannot leak into BySelection or Smart.
        for (std::size_t i = 0; i < table.recordCount(); ++i)
            table.setCheck(i, i == marked);
    }
};

// The records the search makes in mode "все" for `text`, with a list of one homograph, whose
// variant items are the homograph and the entry's variants.
void search(Review& review, const std::string& entry)
{
    // An entry reads "омограф=вариант,вариант"; without '=' the whole entry is the homograph.
    const std::string omograph = entry.substr(0, entry.find('='));
    // Runs the search over fileText into the table; the replay tests name the flag and the count
    // every-occurrence and words-around.
    SearchHomographs({review.fileText, Lines{entry}, true, 3}, review.table);
    review.table.setFilter([omograph](const FoundRecord& r) { return r.omograph == omograph; });
    review.items = {omograph};
    // `at` starts just past '=' and each turn moves past the next ','. When find returns npos,
    // npos + 1 wraps to 0 and ends the loop. For "мука=мУка,мукА" this pushes "мУка", then the
    // tail "мукА". An entry with no '=' starts at 0 and adds no variants.
    for (std::size_t at = entry.find('=') + 1; at != 0; at = entry.find(',', at) + 1)
        review.items.push_back(entry.substr(at, entry.find(',', at) - at));
}

// Two occurrences in separate sentences, the second capitalised inside guillemets.
const std::string Gate = "Сторож открывал тяжёлый замок на воротах. «Замок» — так называли его в деревне.";
// Both occurrences lie in one short line, so every window the search makes holds the homograph
// twice.
const std::string Flour = "Мука и мука — одно слово.";

} // namespace

// translatePattern turns \s into a class that also holds the given separators, and \S into its
// negation. It adds ё or Ё to Russian ranges and expands a mixed-case range to both cases. It
// leaves escaped brackets and Latin classes alone.
TEST(HomographPattern, WidensSpacesAndRussianRanges)
{
    struct Case {
        const char* pattern;
        const char* translated;
    };
    const Case cases[] = {
        {"((^)|(\\s))($$)", "((^)|([\\s\\-\\\"\\(\\)]))($$)"},
        {"[\\s,]замок", "[\\s\\-\\\"\\(\\),]замок"},
        {"\\S+", "[^\\s\\-\\\"\\(\\)]+"},
        {"[а-я]+", "[а-яё]+"},
        {"[А-Я]", "[А-ЯЁ]"},
        {"[а-Я]", "[а-яА-ЯёЁ]"},
        {"[^а-я]", "[^а-яё]"},
        {"\\[а-я\\]", "\\[а-я\\]"},  // escaped brackets open no class
        {"[a-z-]", "[a-z-]"},
    };
    // The separators are passed literally here, not as ReplacementSeparators, so the expected
    // strings can be written out.
    for (const auto& c : cases)
        EXPECT_EQ(translatePattern(c.pattern, "-\"()"), c.translated) << c.pattern;
    const Regex russian(translatePattern("^[а-я]+$", "-\"()"), true);
    EXPECT_TRUE(russian.matches("ёлка"));
    EXPECT_TRUE(russian.matches("ЁЛКА"));
    // After translation a hyphen counts as whitespace, so "a\sb" matches "a-b".
    EXPECT_TRUE(Regex(translatePattern("a\\sb", "-\"()"), true).matches("a-b"));
}

TEST(Replacement, UnderCursorKeepsSeparatorsAndFindsCapitalisedOccurrences)
{
    struct Case {
        std::string name;
        std::string text;
        std::string phrase;
        std::string expected;
        bool replaced = true;
    };
    // A capital the occurrence has stays: a sentence start keeps its first letter, capitals
    // stay capitals.
    const Case cases[] = {
        {"at the phrase start", "Замок стоял.", "Замок стоял.", "ЗАмок стоял."},
        {"after a bracket", "Вот (замок) стоит.", "Вот (замок) стоит.", "Вот (зАмок) стоит."},
        {"after a double quote", "Вот \"замок\" стоит.", "Вот \"замок\" стоит.", "Вот \"зАмок\" стоит."},
        {"after a hyphen", "Вот-замок", "Вот-замок", "Вот-зАмок"},
        {"after a tab", "Вот\tзамок", "Вот\tзамок", "Вот\tзАмок"},
        {"after an em space", "Вот\u2003замок", "Вот\u2003замок", "Вот\u2003зАмок"},
        {"capitals", "ЗАМОК НА ГОРЕ", "ЗАМОК НА ГОРЕ", "ЗАМОК НА ГОРЕ"},
        {"inside another word: no match", "Призамок", "Призамок", "Призамок", false},
    };
    // Each case has one record whose phrase is the whole text, with its mark unknown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Review review(c.text, {{c.phrase, std::nullopt}});
        review.replace(ReplaceMode::UnderCursor, 1);
        EXPECT_EQ(review.fileText, c.expected);
        // The record's index keeps the chosen variant as a string: "1" after variant 1, and "0"
        // when nothing was replaced.
        EXPECT_EQ(review.table.record(0).index, c.replaced ? "1" : "0");
        if (c.replaced) {
            // A replaced record's phrase is rewritten to the new text, so it still points at its
            // place.
            EXPECT_EQ(review.table.record(0).phrase, c.expected);
        }
    }
}

TEST(Replacement, YoInThePhraseMatchesTheHomographWithYe)
{
    // The phrase marks the second "все"; the "ёлки" before it must not stand in for it.
    Review review("Все ёлки и все дома", {{"Все ёлки и ⟨все⟩ дома", std::nullopt}}, "все");
    review.items = {"все", "всЕ"};
    review.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(review.fileText, "Все ёлки и всЕ дома");

    // A word spelt with "ё" already says how it is read: it is never rewritten.
    Review yo("Всё решено", {{"Всё решено", std::nullopt}}, "все");
    yo.items = {"все", "всЕ"};
    // The only candidate is spelt with ё, so the command fails with this message and leaves the
    // text and the index as they were.
    EXPECT_EQ(yo.replace(ReplaceMode::UnderCursor, 1).lastFailure, "Во фразе нет омографа все");
    EXPECT_EQ(yo.fileText, "Всё решено");
    EXPECT_EQ(yo.table.record(0).index, "0");

    // "Звёзды" is skipped, so the plain "звезды" later in the phrase gets the variant.
    Review stars("Звёзды и звезды.", {{"Звёзды и звезды.", std::nullopt}}, "звезды");
    stars.items = {"звезды", "звЁзды", "звездЫ"};
    stars.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(stars.fileText, "Звёзды и звЁзды.");
}

TEST(Replacement, ARepeatedPhraseIsReplacedAtEachRecordsOwnPlace)
{
    // Three identical lines, so a record cannot be told from another by its phrase alone.
    const std::string refrain = "Старый замок спит.\nСтарый замок спит.\nСтарый замок спит.";
    // Three checked records with the same phrase.
    const std::vector<std::pair<std::string, std::optional<bool>>> records(3, {"Старый замок спит.", true});
    // Each order must land every record on its own line, whichever is replaced first.
    for (const std::vector<std::size_t>& order : {std::vector<std::size_t>{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}) {
        Review review(refrain, records);
        for (std::size_t record : order) {
            EXPECT_EQ(review.replace(ReplaceMode::UnderCursor, 1, record).replaced, 1u);
            EXPECT_EQ(review.table.record(record).phrase, "Старый зАмок спит.");
        }
        EXPECT_EQ(review.fileText, "Старый зАмок спит.\nСтарый зАмок спит.\nСтарый зАмок спит.");
    }
    // A processed record is found again at its own place, so a change of mind replaces that one.
    Review again(refrain, records);
    // Record 1 takes variant 1 and then variant 2; the second call rewrites the same middle line,
    // not the first line.
    again.replace(ReplaceMode::UnderCursor, 1, 1);
    again.replace(ReplaceMode::UnderCursor, 2, 1);
    EXPECT_EQ(again.fileText, "Старый замок спит.\nСтарый замОк спит.\nСтарый замок спит.");

    // BySelection touches only the checked records 0 and 2; record 1, marked false, stays as it
    // was.
    Review marked(refrain, {{"Старый замок спит.", true}, {"Старый замок спит.", false}, {"Старый замок спит.", true}});
    marked.table.setFiltered(true);
    marked.replace(ReplaceMode::BySelection, 2);
    EXPECT_EQ(marked.fileText, "Старый замОк спит.\nСтарый замок спит.\nСтарый замОк спит.");
}

TEST(Replacement, AMatchNeverEndsInsideAWord)
{
    // The bare "$$" pattern puts nothing around the homograph, so only the replacement keeps the
    // match from ending inside a word.
    for (const std::string& pattern : {DefaultPattern, OldPattern, std::string("$$")}) {
        SCOPED_TRACE(pattern);
        Review organ("каждый орган организма", {{"каждый орган организма", std::nullopt}}, "орган");
        organ.items = {"орган", "Орган", "оргАн"};
        organ.pattern = pattern;
        organ.replace(ReplaceMode::UnderCursor, 1);
        // The first "орган" is taken, not the prefix of "организма", and the variant is written as
        // the list spells it.
        EXPECT_EQ(organ.fileText, "каждый Орган организма");

        Review later("потом, когда потомки", {{"потом, когда потомки", std::nullopt}}, "потом");
        later.items = {"потом", "потОм"};
        later.pattern = pattern;
        later.replace(ReplaceMode::UnderCursor, 1);
        EXPECT_EQ(later.fileText, "потОм, когда потомки");
    }
    // A phrase is not found inside a longer word of the text either.
    Review longer("подзамок стоит. замок стоит.", {{"замок стоит.", std::nullopt}});
    longer.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(longer.fileText, "подзамок стоит. зАмок стоит.");
}

TEST(Replacement, EverySeparatorOfTheSearchWorks)
{
    // Quotes, brackets, slashes, dashes, punctuation, a backslash, a backquote and a leading UTF-8
    // byte order mark each stand next to the homograph.
    const char* texts[] = {"сказал 'замок' тихо", "сказал [замок] тихо", "сказал /замок/ тихо", "сказал {замок} тихо",
                           "сказал:замок тихо",   "открыт.Замок тихо",   "сказал «Замок» тихо", "сказал —замок тихо",
                           "сказал замок— тихо",  "сказал „замок“ тихо", "сказал!замок?",       "\xEF\xBB\xBFзамок тихо",
                           "сказал;замок,тихо",   "сказал\\замок`тихо"};
    for (const std::string text : texts) {
        Review review(text, {{text, std::nullopt}});
        review.replace(ReplaceMode::UnderCursor, 1);
        std::string expected = text;
        // In UTF-8 "з" is two bytes, so stepping back that far from "амок" gives the word's start
        // whatever its first letter's case.
        const std::size_t at = expected.find("амок") - std::string("з").size();
        // The variant as the list writes it, a capital of the occurrence kept.
        const bool capital = expected.compare(at, std::string("З").size(), "З") == 0;
        // "замок", "ЗАмок" and "зАмок" have the same byte length, so replacing ten bytes leaves
        // the rest of the text in place.
        expected.replace(at, std::string("замок").size(), capital ? "ЗАмок" : "зАмок");
        EXPECT_EQ(review.fileText, expected) << text;
    }
}

TEST(Replacement, FailuresSayWhyAndLeaveTheRecordUnprocessed)
{
    // The phrase does not occur in the text, so the record fails, its index stays "0" and its
    // phrase is untouched.
    Review gone("Другой текст.", {{"Старый замок.", std::nullopt}});
    const ReplaceSummary summary = gone.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_EQ(summary.lastFailure, "Фраза не найдена в тексте: Старый замок.");
    EXPECT_EQ(gone.table.record(0).index, "0");
    EXPECT_EQ(gone.table.record(0).phrase, "Старый замок.");

    // The phrase holds "замки" and "замочки" but not the homograph itself.
    Review inside("замки и замочки", {{"замки и замочки", std::nullopt}}, "замочек");
    EXPECT_EQ(inside.replace(ReplaceMode::UnderCursor, 1).lastFailure, "Во фразе нет омографа замочек");
}

TEST(Replacement, AnExpressionThatRunsAwayStopsWithAMessage)
{
    const std::string text = std::string(40, 'x') + " замок";
    Review review(text, {{text, std::nullopt}});
    // Nested `x+x+` groups with no `y` in the text backtrack over forty x's many times over; the
    // replacement must stop with Error instead of running on.
    review.pattern = "((x+x+)+y|\\s)($$)";
    try {
        review.replace(ReplaceMode::UnderCursor, 1);
        ADD_FAILURE() << "no error";
    } catch (const Error& failure) {
        EXPECT_NE(std::string(failure.what()).find("Замена омографа \"замок\" остановлена"), std::string::npos)
            << failure.what();
    }
    // A stopped command writes nothing: the text and the index are as before.
    EXPECT_EQ(review.fileText, text);
    EXPECT_EQ(review.table.record(0).index, "0");
}

TEST(Replacement, AnExpressionLikeHomographIsTakenLiterally)
{
    // escapedForPattern quotes '|', so the expression looks for "а|а" as written and not for "а"
    // or "а".
    Review review("а|а б", {{"а|а б", std::nullopt}}, "а|а");
    review.items = {"а|а", "А|а"};
    review.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(review.fileText, "А|а б");
}

TEST(Replacement, AllReplacesInTextOrderEachRecordAtItsOwnOccurrence)
{
    Review review("замок и замок. Потом замок.", {{"⟨замок⟩ и замок.", std::nullopt},
                                                  {"и ⟨замок⟩. Потом", std::nullopt},
                                                  {"Потом ⟨замок⟩.", std::nullopt}});
    // The multi-record modes act only with the filter on.
    review.table.setFiltered(true);
    EXPECT_EQ(review.replace(ReplaceMode::All, 1).replaced, 3u);
    EXPECT_EQ(review.fileText, "зАмок и зАмок. Потом зАмок.");
    // Each phrase keeps the text as it was when its own record was replaced: the second occurrence
    // was still "замок" then.
    EXPECT_EQ(review.table.record(0).phrase, "зАмок и замок.");  // the text when it was replaced
    EXPECT_EQ(review.table.record(1).phrase, "и зАмок. Потом");
    EXPECT_EQ(review.table.record(2).index, "1");
}

TEST(Replacement, EachRecordWritesOverItsOwnOccurrenceOnly)
{
    // Records as the search makes them; F3 on records in turn (record, variant item).
    struct Case {
        std::string name;
        std::string text;
        std::string entry;
        std::vector<std::pair<std::size_t, int>> steps;
        std::string expected;
    };
    // Each step is a pair of record and variant item, applied in turn.
    const Case cases[] = {
        {"windows that hold both", Gate, "замок=зАмок,замОк", {{0, 2}, {1, 1}},
         "Сторож открывал тяжёлый замОк на воротах. «ЗАмок» — так называли его в деревне."},
        {"the later one first", Gate, "замок=зАмок,замОк", {{1, 1}, {0, 2}},
         "Сторож открывал тяжёлый замОк на воротах. «ЗАмок» — так называли его в деревне."},
        {"one short line", Flour, "мука=мУка,мукА", {{0, 1}, {1, 2}}, "МУка и мукА — одно слово."},
        {"a change of mind", Flour, "мука=мУка,мукА", {{0, 1}, {1, 2}, {0, 2}, {1, 1}}, "МукА и мУка — одно слово."},
        {"a refrain of such lines", Flour + "\n" + Flour, "мука=мУка,мукА", {{3, 2}, {0, 1}, {2, 1}, {1, 2}},
         "МУка и мукА — одно слово.\nМУка и мукА — одно слово."},
    };
    for (const Case& c : cases)
        for (const ReplaceMode mode : {ReplaceMode::UnderCursor, ReplaceMode::BySelection}) {
            SCOPED_TRACE(c.name + (mode == ReplaceMode::UnderCursor ? ", под курсором" : ", по выбору"));
            Review review(c.text, {});
            search(review, c.entry);
            // The filter is switched on only for BySelection, as UnderCursor works without it.
            review.table.setFiltered(mode == ReplaceMode::BySelection);
            for (const auto& [record, variant] : c.steps) {
                review.markOnly(record);
                const ReplaceSummary summary = review.replace(mode, variant, record);
                EXPECT_EQ(summary.replaced, 1u);
                EXPECT_EQ(summary.lastFailure, "");
                EXPECT_EQ(review.table.record(record).index, std::to_string(variant));
            }
            EXPECT_EQ(review.fileText, c.expected);
        }
}

TEST(Replacement, SmartAndAllGiveEveryOccurrenceOfAPhraseItsOwnVariant)
{
    // Smart gives the marked record the selected variant 1 and the unmarked one the other variant
    // 2.
    Review smart(Flour, {});
    search(smart, "мука=мУка,мукА");
    smart.markOnly(0);
    smart.table.setFiltered(true);
    EXPECT_EQ(smart.replace(ReplaceMode::Smart, 1).replaced, 2u);
    EXPECT_EQ(smart.fileText, "МУка и мукА — одно слово.");

    Review all(Gate, {});
    search(all, "замок=зАмок,замОк");
    all.table.setFiltered(true);
    // All writes the selected variant at every filtered record, the capital of "«Замок»" kept.
    EXPECT_EQ(all.replace(ReplaceMode::All, 2).replaced, 2u);
    EXPECT_EQ(all.fileText, "Сторож открывал тяжёлый замОк на воротах. «ЗамОк» — так называли его в деревне.");

    // Windows of a long line that overlap, each holding its homograph once.
    std::string line;
    // Twenty words with the homograph at words 5 and 9.
    for (int w = 1; w <= 20; ++w)
        line += (w == 5 || w == 9 ? std::string("замок") : "w" + std::to_string(w)) + " ";
    Review overlapping(line, {});
    search(overlapping, "замок=зАмок,замОк");
    overlapping.table.setFiltered(true);
    EXPECT_EQ(overlapping.replace(ReplaceMode::All, 1).replaced, 2u);
    // Both records were replaced, so no unstressed "замок" is left anywhere in the line.
    EXPECT_EQ(overlapping.fileText.find("замок"), std::string::npos);
}

TEST(Replacement, ARecordIsProcessedByItsOwnOccurrence)
{
    // Two occurrences in the first line and one in the second give three records.
    Review review(Flour + "\nГде мука?", {});
    search(review, "мука=мУка,мукА");
    ASSERT_EQ(review.table.recordCount(), 3u);
    // Built from the list entry, so isProcessed can tell a stressed variant from the plain
    // homograph.
    const StressedVariants variants({"мука=мУка,мукА"});
    // Variant 1 is written at record 0's own occurrence, the first word of the line.
    review.replace(ReplaceMode::UnderCursor, 1, 0);
    // Its phrase still holds the other occurrence as the list writes it; that one is not its own.
    EXPECT_EQ(review.table.record(0).phrase, "МУка и мука — одно слово.");
    EXPECT_TRUE(isProcessed(review.table.record(0), variants));
    EXPECT_FALSE(isProcessed(review.table.record(1), variants));
    review.replace(ReplaceMode::UnderCursor, 2, 1);
    EXPECT_TRUE(isProcessed(review.table.record(1), variants));
    // Choosing the homograph itself takes the stress back.
    review.replace(ReplaceMode::UnderCursor, 0, 1);
    EXPECT_FALSE(isProcessed(review.table.record(1), variants));
    review.replace(ReplaceMode::UnderCursor, 2, 1);
    // Only records still processed are removed; "Где мука?" was never replaced and is what
    // remains.
    deleteProcessedRecords(review.table, variants);
    ASSERT_EQ(review.table.recordCount(), 1u);
    EXPECT_EQ(review.table.record(0).phrase, "Где мука?");

    // Without the knowledge (read from a file) the whole phrase tells: with a variant chosen,
    // a stressed occurrence in it is the record's own; the other one has a record of its own.
    FoundRecord loaded = Review::recordOf("мука", "мУка и мука — одно слово.", std::nullopt);
    // A stressed occurrence in the phrase with a variant index makes the record count as
    // processed.
    loaded.index = "1";
    EXPECT_TRUE(isProcessed(loaded, variants));
    // With index "0" the record counts as unprocessed, even though its phrase holds a stressed
    // occurrence.
    loaded.index = "0";
    EXPECT_FALSE(isProcessed(loaded, variants));
}

TEST(Replacement, ARecordReadFromAFoundListTakesTheOccurrenceNearestItsPhrasesMiddle)
{
    Review review(Gate, {});
    search(review, "замок=зАмок,замОк");
    // What the search knows of the occurrences is not written to the file.
    std::vector<FoundRecord> records = review.table.records();
    // The image is written before homographAt is cleared; comparing it with the image of the
    // cleared records shows the field is never stored.
    const std::string image = writeTableImage(records);
    for (FoundRecord& record : records) {
        EXPECT_TRUE(record.homographAt.has_value());
        record.homographAt.reset();
    }
    EXPECT_EQ(image, writeTableImage(records));
    // The records read back have no occurrence, so the replacement has to find one from the phrase
    // alone.
    review.table.assign(readTableImage(image));
    EXPECT_FALSE(review.table.record(1).homographAt.has_value());
    // The search builds a phrase around its occurrence, so the middle one stands for it.
    review.replace(ReplaceMode::UnderCursor, 2, 0);
    review.replace(ReplaceMode::UnderCursor, 1, 1);
    EXPECT_EQ(review.fileText, "Сторож открывал тяжёлый замОк на воротах. «ЗАмок» — так называли его в деревне.");

    Review three("замок, замок, замок", {{"замок, замок, замок", std::nullopt}});
    // The phrase holds three occurrences, and the middle one is taken.
    three.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(three.fileText, "замок, зАмок, замок");
    // Only occurrences that may be replaced count: not one spelt with "ё".
    Review yo("все, всё, все", {{"все, всё, все", std::nullopt}}, "все");
    yo.items = {"все", "всЕ"};
    yo.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(yo.fileText, "всЕ, всё, все");
}

TEST(Replacement, SmartGivesMarkedTheSelectedAndOthersTheOtherVariant)
{
    // The marked record gets the selected variant; the false one and the nullopt one both get the
    // other.
    Review review("Один замок. Второй замок. Третий замок.",
                  {{"Один замок.", true}, {"Второй замок.", false}, {"Третий замок.", std::nullopt}});
    review.table.setFiltered(true);
    review.replace(ReplaceMode::Smart, 1);
    EXPECT_EQ(review.fileText, "Один зАмок. Второй замОк. Третий замОк.");

    Review second("Один замок. Второй замок.", {{"Один замок.", true}, {"Второй замок.", false}});
    second.table.setFiltered(true);
    // With the selected variant 2, the other variant for unmarked records is 1.
    second.replace(ReplaceMode::Smart, 2);
    EXPECT_EQ(second.fileText, "Один замОк. Второй зАмок.");
}

TEST(Replacement, TheSummaryCountsRecordsDecidedBeforeAndThoseNotFound)
{
    // The third phrase, "Пятый …", is not in the text.
    Review review("Один зАмок. Второй замок. Третий замок.",
                  {{"Один ⟨зАмок⟩.", true}, {"Второй ⟨замок⟩.", false}, {"Пятый ⟨замок⟩.", std::nullopt}});
    // The record is copied and edited back with index "1" so it looks decided by hand before All
    // runs.
    FoundRecord decided = review.table.record(0);
    decided.index = "1";
    review.table.edit(0, decided);
    review.table.setFiltered(true);
    const ReplaceSummary summary = review.replace(ReplaceMode::All, 2);
    EXPECT_EQ(summary.replaced, 2u);
    EXPECT_EQ(summary.replacedAgain, 1u);  // the first record had been decided by hand
    EXPECT_EQ(summary.failed, 1u);         // the third record's phrase is not in the text
    // The first record's text is rewritten from "зАмок" to "замОк"; the third line keeps "замок".
    EXPECT_EQ(review.fileText, "Один замОк. Второй замОк. Третий замок.");
}

TEST(Replacement, BySelectionTouchesOnlyMarkedRecords)
{
    Review review("Один замок. Второй замок.", {{"Один замок.", false}, {"Второй замок.", true}});
    review.table.setFiltered(true);
    review.replace(ReplaceMode::BySelection, 2);
    EXPECT_EQ(review.fileText, "Один замок. Второй замОк.");
}

TEST(Replacement, MultiRecordModesNeedTheFilter)
{
    // The filter stays off, so Smart, BySelection and All all leave the text as it is.
    Review review("Один замок.", {{"Один замок.", true}});
    for (ReplaceMode mode : {ReplaceMode::Smart, ReplaceMode::BySelection, ReplaceMode::All})
        review.replace(mode, 1);
    EXPECT_EQ(review.fileText, "Один замок.");
}

TEST(Replacement, MissingVariantStopsAndKeepsEarlierReplacements)
{
    Review review("Один замок. Второй замок.", {{"Один замок.", true}, {"Второй замок.", false}});
    // Only one stressed variant is given, so Smart has no other variant for unmarked records in
    // mode 1.
    review.items = {"замок", "зАмок"};  // no Other item for unmarked records in mode 1
    review.table.setFiltered(true);
    // The marked first record is written before the second one throws, and that earlier write
    // stays in the text.
    EXPECT_THROW(review.replace(ReplaceMode::Smart, 1), Error);
    EXPECT_EQ(review.fileText, "Один зАмок. Второй замок.");

    Review none("замок", {{"замок", std::nullopt}});
    // A negative variant index throws before anything is written.
    EXPECT_THROW(none.replace(ReplaceMode::UnderCursor, -1), Error);
    EXPECT_EQ(none.fileText, "замок");
}

TEST(Replacement, LongerVariantKeepsLaterLookUpsRight)
{
    Review review("замок, и замок.", {{"замок,", std::nullopt}, {"и замок.", std::nullopt}});
    // The variant is longer than the homograph, so every later offset in the text moves; the
    // second record must still find its own place.
    review.items = {"замок", "за-а-амок"};
    review.table.setFiltered(true);
    review.replace(ReplaceMode::All, 1);
    EXPECT_EQ(review.fileText, "за-а-амок, и за-а-амок.");
}

// A review context over `review` for the expression of "замок" with the default pattern;
// `scanning` looks phrases up by scanning the whole text.
struct ZamokCommand {
    // Declared before `context` so it is built first; the context is constructed with it.
    Regex expression{translatePattern("(^|\\s)(замок)(\\b|$)", ReplacementSeparators), true};
    ReplacementContext context;

    // The context is bound to the review's strings, so ReplaceSelect through it rewrites
    // review.fileText.
    ZamokCommand(Review& review, bool scanning)
        : context{review.fileText, review.lowerText, expression, review.items, ReplacementSeparators}
    {
        // Filled after the context is made; the context is bound to review.lowerText, so it sees
        // the refreshed copy.
        review.lowerText = lowerTextOf(review.fileText);
        // true makes each record's phrase be looked up by scanning the whole text; false uses
        // places found once.
        context.scanWholeText = scanning;
    }
};

TEST(Replacement, PlacesFoundOnceGiveTheResultsOfScanning)
{
    // Repeated and overlapping phrases holding the homograph several times, ё spellings,
    // capitals; records as the search makes them, some of them as read from a file (not
    // knowing their occurrence) and some whose phrases are not in the text; every mode,
    // compared with the walk that scans the text for each record. Some rounds write variants
    // of other letters or length, which change the lower-cased copy.
    std::mt19937 random(3);
    const std::vector<std::string> words = {"старый", "замок", "Замок", "спит", "и", "замок,", "замки", "ёлка", "зАмок",
                                            "замак"};
    const std::vector<std::string> variants[] = {
        ZamokItems, {"замок", "замак", "замОк"}, {"замок", "замочек", "замОк"}};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        for (int line = 0; line < 40; ++line) {
            const int count = 1 + static_cast<int>(random() % 6);
            for (int w = 0; w < count; ++w)
                text += (w ? " " : "") + words[random() % words.size()];
            text += "\n";
        }
        Review searchedText(text, {});
        // The words-around count cycles through 1, 2 and 3 by round, so windows of different
        // widths overlap.
        SearchHomographs({text, Lines{"замок=зАмок,замОк"}, true, 1 + round % 3}, searchedText.table);
        std::vector<FoundRecord> records = searchedText.table.records();
        if (records.empty())
            continue;
        // About one record in nine gets a phrase missing from the text, and about one in four
        // loses its occurrence. Each check becomes nullopt, true or false.
        for (FoundRecord& record : records) {
            if (random() % 9 == 0)
                record.phrase += " нет";
            if (random() % 4 == 0)
                record.homographAt.reset();
            record.check = random() % 3 == 0 ? std::optional<bool>() : std::optional<bool>(random() % 2 == 0);
        }
        for (const ReplaceMode mode : {ReplaceMode::UnderCursor, ReplaceMode::Smart, ReplaceMode::BySelection,
                                       ReplaceMode::All}) {
            std::string results[2];
            // The same records and mode run once with places found once and once scanning, on
            // fresh copies of the text.
            for (int scanning = 0; scanning < 2; ++scanning) {
                Review review(text, {});
                review.table.assign(records);
                review.items = variants[round % 3];
                review.table.setFiltered(true);
                ZamokCommand command(review, scanning == 1);
                // The middle record is under the cursor for UnderCursor.
                review.table.moveTo(records.size() / 2);
                ReplaceSelect(review.table, command.context, mode, 1);
                results[scanning] = review.fileText;
                // Phrases and indexes are added to the text, so the two ways must also agree on
                // what they record.
                for (const auto& record : review.table.records())
                    results[scanning] += "|" + record.phrase + "#" + record.index;
            }
            ASSERT_EQ(results[0], results[1]) << "round " << round << " mode " << static_cast<int>(mode);
        }
    }
}

TEST(Replacement, EverySearchedRecordLandsOnItsOwnWord)
{
    // Long lines (the phrases are windows that overlap and share occurrences) and lines
    // repeated word for word. Whatever the order of the records and the variants chosen, each
    // occurrence the search found ends with the variant of its own record.
    std::mt19937 random(5);
    // Words with the homograph in several cases and next to several separators, among plain words
    // and "замки".
    const std::vector<std::string> words = {
        "старый", "стоял", "на", "горе", "и", "в", "лесу", "тихо", "был", "крепкий", "дом", "с", "башней", "ночью",
        "вдали", "поле", "река", "замок", "Замок", "замок,", "«замок»", "(замок)", "замок.", "ЗАМОК", "замки"};
    for (int round = 0; round < 12; ++round) {
        std::vector<std::string> lines;
        for (int line = 0; line < 30; ++line) {
            // About one line in six repeats an earlier line word for word.
            if (!lines.empty() && random() % 6 == 0) {
                lines.push_back(lines[random() % lines.size()]);
                continue;
            }
            std::string current;
            const int count = 8 + static_cast<int>(random() % 9);
            for (int w = 0; w < count; ++w)
                current += (w ? " " : "") + words[random() % words.size()];
            lines.push_back(current);
        }
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        // The occurrences in text order, as the records are.
        std::vector<std::size_t> occurrences;
        // These are byte offsets of every word that lower-cases to "замок", found with the
        // search's own delimiters.
        forEachWord(text, searchDelimiters(), [&](std::string_view word, std::size_t at) {
            if (toLowerUtf8(word) == "замок")
                occurrences.push_back(at);
        });
        // Builds the expected text by writing each occurrence's chosen variant in that
        // occurrence's case. A choice of 0 leaves the word alone. All ZamokItems have the same
        // byte length, so writing front to back leaves later offsets valid.
        const auto textWith = [&](const std::vector<int>& chosen) {
            std::string expected = text;
            for (std::size_t k = 0; k < occurrences.size(); ++k)
                if (chosen[k] > 0)
                    expected.replace(occurrences[k], ZamokItems[1].size(),
                                     variantInCaseOf(text.substr(occurrences[k], ZamokItems[1].size()),
                                                     ZamokItems[static_cast<std::size_t>(chosen[k])]));
            return expected;
        };
        for (int scanning = 0; scanning < 2; ++scanning) {
            SCOPED_TRACE("round " + std::to_string(round) + (scanning ? ", scanning" : ""));
            Review review(text, {});
            SearchHomographs({text, Lines{"замок=зАмок,замОк"}, true, 3}, review.table);
            // The search makes one record per occurrence, in text order, so record k is occurrence
            // k.
            ASSERT_EQ(review.table.recordCount(), occurrences.size());
            const std::vector<FoundRecord> records = review.table.records();
            std::vector<bool> marks(records.size());
            for (std::size_t k = 0; k < marks.size(); ++k)
                marks[k] = random() % 2 == 0;

            // Under the cursor, records in any order, some of them twice.
            std::vector<int> chosen(records.size(), 0);
            // Half again as many steps as records, so some records are replaced more than once and
            // the last choice wins.
            for (std::size_t step = 0; step < records.size() + records.size() / 2; ++step) {
                const std::size_t k = random() % records.size();
                const int variant = 1 + static_cast<int>(random() % 2);
                // A new command each step refreshes the lower-case copy from the text the last
                // step wrote.
                ZamokCommand command(review, scanning == 1);
                review.table.moveTo(k);
                EXPECT_EQ(ReplaceSelect(review.table, command.context, ReplaceMode::UnderCursor, variant).replaced, 1u);
                chosen[k] = variant;
            }
            EXPECT_EQ(review.fileText, textWith(chosen));

            // The multi-record modes on the fresh text, the marked records given the selected variant.
            for (const ReplaceMode mode : {ReplaceMode::Smart, ReplaceMode::BySelection, ReplaceMode::All}) {
                Review walk(text, {});
                walk.table.assign(records);
                for (std::size_t k = 0; k < records.size(); ++k) {
                    walk.table.setCheck(k, marks[k]);
                    // All gives everyone variant 1 and a marked record gets 1. An unmarked one
                    // gets 2 under Smart and is left alone under BySelection.
                    chosen[k] = mode == ReplaceMode::All || marks[k] ? 1 : mode == ReplaceMode::Smart ? 2 : 0;
                }
                walk.table.setFiltered(true);
                ZamokCommand command(walk, scanning == 1);
                ReplaceSelect(walk.table, command.context, mode, 1);
                EXPECT_EQ(walk.fileText, textWith(chosen)) << "mode " << static_cast<int>(mode);
            }
        }
    }
}
