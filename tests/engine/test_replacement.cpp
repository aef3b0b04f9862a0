#include "Error.h"
#include "review/HomographPattern.h"
#include "review/Replacement.h"

#include <gtest/gtest.h>

#include <random>

using namespace verbonik;

namespace {

const std::string DefaultPattern = "(^|\\s)($$)(\\b|$)";
const std::string OldPattern = "((^)|(\\s))($$)";  // a pattern stored by an earlier version
const std::vector<std::string> ZamokItems = {"замок", "зАмок", "замОк"};

// A document, its found table (records of one homograph, filtered to it) and a command.
struct Review {
    std::string fileText;
    std::string lowerText;
    FoundTable table;
    std::vector<std::string> items = ZamokItems;

    std::string pattern = DefaultPattern;

    Review(std::string text, const std::vector<std::pair<std::string, std::optional<bool>>>& phrases,
           std::string omograph = "замок")
        : fileText(std::move(text))
    {
        for (const auto& [phrase, check] : phrases)
            table.append({check, omograph, "0", phrase, std::nullopt});
        table.setFilter([omograph](const FoundRecord& r) { return r.omograph == omograph; });
        table.first();
    }

    ReplaceSummary replace(ReplaceMode mode, int selected, std::size_t current = 0)
    {
        const std::size_t placeholder = pattern.find("$$");
        const std::string expressionText = pattern.substr(0, placeholder) +
                                           escapedForPattern(table.record(current).omograph) +
                                           pattern.substr(placeholder + 2);
        const Regex expression(translatePattern(expressionText, ReplacementSeparators), true);
        lowerText = lowerTextOf(fileText);
        ReplacementContext context{fileText, lowerText, expression, items, ReplacementSeparators};
        table.moveTo(current);
        return ReplaceSelect(table, context, mode, selected);
    }
};

} // namespace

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
    for (const auto& c : cases)
        EXPECT_EQ(translatePattern(c.pattern, "-\"()"), c.translated) << c.pattern;
    const Regex russian(translatePattern("^[а-я]+$", "-\"()"), true);
    EXPECT_TRUE(russian.matches("ёлка"));
    EXPECT_TRUE(russian.matches("ЁЛКА"));
    EXPECT_TRUE(Regex(translatePattern("a\\sb", "-\"()"), true).matches("a-b"));
}

TEST(Replacement, UnderCursorKeepsSeparatorsAndFindsCapitalisedOccurrences)
{
    struct Case {
        std::string name;
        std::string text;
        std::string phrase;
        std::string expected;
    };
    const Case cases[] = {
        {"at the phrase start", "Замок стоял.", "Замок стоял.", "зАмок стоял."},
        {"after a bracket", "Вот (замок) стоит.", "Вот (замок) стоит.", "Вот (зАмок) стоит."},
        {"after a double quote", "Вот \"замок\" стоит.", "Вот \"замок\" стоит.", "Вот \"зАмок\" стоит."},
        {"after a hyphen", "Вот-замок", "Вот-замок", "Вот-зАмок"},
        {"after a tab", "Вот\tзамок", "Вот\tзамок", "Вот\tзАмок"},
        {"after an em space", "Вот\u2003замок", "Вот\u2003замок", "Вот\u2003зАмок"},
        {"capitals", "ЗАМОК НА ГОРЕ", "ЗАМОК НА ГОРЕ", "зАмок НА ГОРЕ"},
        {"inside another word: no match", "Призамок", "Призамок", "Призамок"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Review review(c.text, {{c.phrase, std::nullopt}});
        review.replace(ReplaceMode::UnderCursor, 1);
        EXPECT_EQ(review.fileText, c.expected);
        const bool changed = c.expected != c.text;
        EXPECT_EQ(review.table.record(0).index, changed ? "1" : "0");
        if (changed) {
            EXPECT_EQ(review.table.record(0).phrase, c.expected);
        }
    }
}

TEST(Replacement, YoInThePhraseMatchesTheHomographWithYe)
{
    Review review("Все ёлки и все дома", {{"Все ёлки и все дома", std::nullopt}}, "все");
    review.items = {"все", "всЕ"};
    review.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(review.fileText, "всЕ ёлки и всЕ дома");

    // A word spelt with "ё" already says how it is read: it is never rewritten.
    Review yo("Всё решено", {{"Всё решено", std::nullopt}}, "все");
    yo.items = {"все", "всЕ"};
    EXPECT_EQ(yo.replace(ReplaceMode::UnderCursor, 1).lastFailure, "Во фразе нет омографа все");
    EXPECT_EQ(yo.fileText, "Всё решено");
    EXPECT_EQ(yo.table.record(0).index, "0");

    Review stars("Звёзды и звезды.", {{"Звёзды и звезды.", std::nullopt}}, "звезды");
    stars.items = {"звезды", "звЁзды", "звездЫ"};
    stars.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(stars.fileText, "Звёзды и звЁзды.");
}

TEST(Replacement, ARepeatedPhraseIsReplacedAtEachRecordsOwnPlace)
{
    const std::string refrain = "Старый замок спит.\nСтарый замок спит.\nСтарый замок спит.";
    const std::vector<std::pair<std::string, std::optional<bool>>> records(3, {"Старый замок спит.", true});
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
    again.replace(ReplaceMode::UnderCursor, 1, 1);
    again.replace(ReplaceMode::UnderCursor, 2, 1);
    EXPECT_EQ(again.fileText, "Старый замок спит.\nСтарый замОк спит.\nСтарый замок спит.");

    Review marked(refrain, {{"Старый замок спит.", true}, {"Старый замок спит.", false}, {"Старый замок спит.", true}});
    marked.table.setFiltered(true);
    marked.replace(ReplaceMode::BySelection, 2);
    EXPECT_EQ(marked.fileText, "Старый замОк спит.\nСтарый замок спит.\nСтарый замОк спит.");
}

TEST(Replacement, AMatchNeverEndsInsideAWord)
{
    for (const std::string& pattern : {DefaultPattern, OldPattern, std::string("$$")}) {
        SCOPED_TRACE(pattern);
        Review organ("каждый орган организма", {{"каждый орган организма", std::nullopt}}, "орган");
        organ.items = {"орган", "Орган", "оргАн"};
        organ.pattern = pattern;
        organ.replace(ReplaceMode::UnderCursor, 1);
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
    const char* texts[] = {"сказал 'замок' тихо", "сказал [замок] тихо", "сказал /замок/ тихо", "сказал {замок} тихо",
                           "сказал:замок тихо",   "открыт.Замок тихо",   "сказал «Замок» тихо", "сказал —замок тихо",
                           "сказал замок— тихо",  "сказал „замок“ тихо", "сказал!замок?",       "\xEF\xBB\xBFзамок тихо",
                           "сказал;замок,тихо",   "сказал\\замок`тихо"};
    for (const std::string text : texts) {
        Review review(text, {{text, std::nullopt}});
        review.replace(ReplaceMode::UnderCursor, 1);
        std::string expected = text;
        const std::size_t at = expected.find("амок") - std::string("з").size();
        expected.replace(at, std::string("замок").size(), "зАмок");  // the variant as the list writes it
        EXPECT_EQ(review.fileText, expected) << text;
    }
}

TEST(Replacement, FailuresSayWhyAndLeaveTheRecordUnprocessed)
{
    Review gone("Другой текст.", {{"Старый замок.", std::nullopt}});
    const ReplaceSummary summary = gone.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_EQ(summary.lastFailure, "Фраза не найдена в тексте: Старый замок.");
    EXPECT_EQ(gone.table.record(0).index, "0");
    EXPECT_EQ(gone.table.record(0).phrase, "Старый замок.");

    Review inside("замки и замочки", {{"замки и замочки", std::nullopt}}, "замочек");
    EXPECT_EQ(inside.replace(ReplaceMode::UnderCursor, 1).lastFailure, "Во фразе нет омографа замочек");
}

TEST(Replacement, AnExpressionThatRunsAwayStopsWithAMessage)
{
    const std::string text = std::string(40, 'x') + " замок";
    Review review(text, {{text, std::nullopt}});
    review.pattern = "((x+x+)+y|\\s)($$)";
    try {
        review.replace(ReplaceMode::UnderCursor, 1);
        ADD_FAILURE() << "no error";
    } catch (const Error& failure) {
        EXPECT_NE(std::string(failure.what()).find("Замена омографа \"замок\" остановлена"), std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(review.fileText, text);
    EXPECT_EQ(review.table.record(0).index, "0");
}

TEST(Replacement, AnExpressionLikeHomographIsTakenLiterally)
{
    Review review("а|а б", {{"а|а б", std::nullopt}}, "а|а");
    review.items = {"а|а", "А|а"};
    review.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(review.fileText, "А|а б");
}

TEST(Replacement, AllReplacesInTextOrderAndOverlapsStayUnprocessed)
{
    Review review("замок и замок. Потом замок.",
                  {{"замок и замок.", std::nullopt}, {"и замок. Потом", std::nullopt}, {"Потом замок.", std::nullopt}});
    review.table.setFiltered(true);
    review.replace(ReplaceMode::All, 1);
    EXPECT_EQ(review.fileText, "зАмок и зАмок. Потом зАмок.");
    EXPECT_EQ(review.table.record(0).index, "1");
    EXPECT_EQ(review.table.record(1).index, "0");  // its phrase was changed by the first record
    EXPECT_EQ(review.table.record(2).index, "1");
}

TEST(Replacement, SmartGivesMarkedTheSelectedAndOthersTheOtherVariant)
{
    Review review("Один замок. Второй замок. Третий замок.",
                  {{"Один замок.", true}, {"Второй замок.", false}, {"Третий замок.", std::nullopt}});
    review.table.setFiltered(true);
    review.replace(ReplaceMode::Smart, 1);
    EXPECT_EQ(review.fileText, "Один зАмок. Второй замОк. Третий замОк.");

    Review second("Один замок. Второй замок.", {{"Один замок.", true}, {"Второй замок.", false}});
    second.table.setFiltered(true);
    second.replace(ReplaceMode::Smart, 2);
    EXPECT_EQ(second.fileText, "Один замОк. Второй зАмок.");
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
    Review review("Один замок.", {{"Один замок.", true}});
    for (ReplaceMode mode : {ReplaceMode::Smart, ReplaceMode::BySelection, ReplaceMode::All})
        review.replace(mode, 1);
    EXPECT_EQ(review.fileText, "Один замок.");
}

TEST(Replacement, MissingVariantStopsAndKeepsEarlierReplacements)
{
    Review review("Один замок. Второй замок.", {{"Один замок.", true}, {"Второй замок.", false}});
    review.items = {"замок", "зАмок"};  // no Other item for unmarked records in mode 1
    review.table.setFiltered(true);
    EXPECT_THROW(review.replace(ReplaceMode::Smart, 1), Error);
    EXPECT_EQ(review.fileText, "Один зАмок. Второй замок.");

    Review none("замок", {{"замок", std::nullopt}});
    EXPECT_THROW(none.replace(ReplaceMode::UnderCursor, -1), Error);
    EXPECT_EQ(none.fileText, "замок");
}

TEST(Replacement, LongerVariantKeepsLaterLookUpsRight)
{
    Review review("замок, и замок.", {{"замок,", std::nullopt}, {"и замок.", std::nullopt}});
    review.items = {"замок", "за-а-амок"};
    review.table.setFiltered(true);
    review.replace(ReplaceMode::All, 1);
    EXPECT_EQ(review.fileText, "за-а-амок, и за-а-амок.");
}

TEST(Replacement, PlacesFoundOnceGiveTheResultsOfScanning)
{
    // Repeated and overlapping phrases, ё spellings, capitals, and records whose phrases are
    // not in the text; every mode, compared with the walk that scans the text for each record.
    // Some rounds write variants of other letters or length, which change the lower-cased copy.
    std::mt19937 random(3);
    const std::vector<std::string> words = {"старый", "замок", "Замок", "спит", "и", "замок,", "замки", "ёлка", "зАмок",
                                            "замак"};
    const std::vector<std::string> variants[] = {
        ZamokItems, {"замок", "замак", "замОк"}, {"замок", "замочек", "замОк"}};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        std::vector<std::pair<std::string, std::optional<bool>>> records;
        for (int line = 0; line < 40; ++line) {
            std::string current;
            const int count = 1 + static_cast<int>(random() % 6);
            for (int w = 0; w < count; ++w)
                current += (w ? " " : "") + words[random() % words.size()];
            text += current + "\n";
            if (current.find("амок") != std::string::npos || random() % 7 == 0)
                records.push_back({random() % 9 == 0 ? current + " нет" : current,
                                   random() % 3 == 0 ? std::optional<bool>() : std::optional<bool>(random() % 2 == 0)});
        }
        if (records.empty())
            continue;
        for (const ReplaceMode mode : {ReplaceMode::UnderCursor, ReplaceMode::Smart, ReplaceMode::BySelection,
                                       ReplaceMode::All}) {
            std::string results[2];
            for (int scanning = 0; scanning < 2; ++scanning) {
                Review review(text, records);
                review.items = variants[round % 3];
                review.table.setFiltered(true);
                const Regex expression(translatePattern("(^|\\s)(замок)(\\b|$)", ReplacementSeparators), true);
                review.lowerText = lowerTextOf(review.fileText);
                ReplacementContext context{review.fileText, review.lowerText, expression, review.items,
                                           ReplacementSeparators};
                context.scanWholeText = scanning == 1;
                review.table.moveTo(records.size() / 2);
                ReplaceSelect(review.table, context, mode, 1);
                results[scanning] = review.fileText;
                for (const auto& record : review.table.records())
                    results[scanning] += "|" + record.phrase + "#" + record.index;
            }
            ASSERT_EQ(results[0], results[1]) << "round " << round << " mode " << static_cast<int>(mode);
        }
    }
}
