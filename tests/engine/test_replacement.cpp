#include "Error.h"
#include "review/HomographPattern.h"
#include "review/Replacement.h"

#include <gtest/gtest.h>

using namespace verbonik;

namespace {

const std::string DefaultPrefix = "((^)|(\\s))(";
const std::string DefaultSuffix = ")";
const std::vector<std::string> ZamokItems = {"замок", "зАмок", "замОк"};

// A document, its found table (records of one homograph, filtered to it) and a command.
struct Review {
    std::string fileText;
    std::string lowerText;
    FoundTable table;
    std::vector<std::string> items = ZamokItems;

    Review(std::string text, const std::vector<std::pair<std::string, std::optional<bool>>>& phrases,
           std::string omograph = "замок")
        : fileText(std::move(text))
    {
        for (const auto& [phrase, check] : phrases)
            table.append({check, omograph, "0", phrase, std::nullopt});
        table.setFilter([omograph](const FoundRecord& r) { return r.omograph == omograph; });
        table.first();
    }

    void replace(ReplaceMode mode, int selected, std::size_t current = 0)
    {
        const Regex expression(translatePattern(DefaultPrefix + table.record(current).omograph + DefaultSuffix, "-\"()"),
                               true);
        lowerText = lowerTextOf(fileText);
        ReplacementContext context{fileText, lowerText, expression, items, "-\"()"};
        table.moveTo(current);
        ReplaceSelect(table, context, mode, selected);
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

    Review yo("Всё решено", {{"Всё решено", std::nullopt}}, "все");
    yo.items = {"все", "всЕ"};
    yo.replace(ReplaceMode::UnderCursor, 1);
    EXPECT_EQ(yo.fileText, "всЕ решено");  // the matched word is written as the list writes it
}

TEST(Replacement, UnderCursorChangesTheFirstPlaceOfAPhrase)
{
    Review review("Старый замок.\nСтарый замок.", {{"Старый замок.", std::nullopt}, {"Старый замок.", std::nullopt}});
    review.replace(ReplaceMode::UnderCursor, 2, 1);
    EXPECT_EQ(review.fileText, "Старый замОк.\nСтарый замок.");
    EXPECT_EQ(review.table.record(1).index, "2");
    EXPECT_EQ(review.table.record(0).index, "0");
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
