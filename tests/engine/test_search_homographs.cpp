/*
 * Checks the homograph search: SearchHomographs fills a FoundTable from a text and a list sorted
 * ignoring case, and the helpers here turn its records into key–phrase pairs or into phrases
 * marked at each occurrence. Mode picks how the search runs: OnePass passes false, TwoPass passes
 * true and then drops records through deleteRecordsLackingListedHomograph, and All passes true and
 * keeps every record. The tests pin down the phrase window cut around a hit, its byte width, the
 * record order and UTF-8 validity. The last two tests compare every mode and every n from 1 to 4
 * with bench::searchLiterally on generated Russian text.
 */
#include "homographs/HomographList.h"
#include "homographs/SearchHomographs.h"
#include "review/ProcessedRecords.h"
#include "text/CaseMapping.h"
#include "text/Encodings.h"
#include "text/Trim.h"
#include "text/Utf8.h"
#include "text/Words.h"

#include "LiteralSearch.h"
#include "support/StressedText.h"
#include "RussianTextGenerator.h"

#include <gtest/gtest.h>

#include <random>

using namespace verbonik;

namespace {

enum class Mode { OnePass, TwoPass, All };

// Compared with the defaulted ==, so an expected vector must match both key and phrase byte for
// byte, in the same order.
struct Found {
    std::string omograph;
    std::string phrase;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& found)
{
    return out << found.omograph << " | " << found.phrase;
}

std::vector<Found> foundIn(const FoundTable& table)
{
    std::vector<Found> found;
    for (const auto& record : table.records()) {
        EXPECT_FALSE(record.check.has_value());
        EXPECT_EQ(record.index, "0");
        found.push_back({record.omograph, record.phrase});
    }
    return found;
}

std::vector<FoundRecord> searchRecords(const std::string& text, const Lines& list, Mode mode, int n = 3)
{
    // The search gets the list sorted ignoring case, so results follow that order whatever order a
    // test writes the list in; OrdersByListThenLineThenWord relies on this.
    const Lines sorted = sortIgnoringCase(list);
    FoundTable table;
    SearchHomographs({text, sorted, mode != Mode::OnePass, n}, table);
    if (mode == Mode::TwoPass)
        deleteRecordsLackingListedHomograph(table);
    return table.records();
}

std::vector<Found> search(const std::string& text, const Lines& list, Mode mode, int n = 3)
{
    FoundTable table;
    table.assign(searchRecords(text, list, mode, n));
    return foundIn(table);
}

// Each record's phrase with its own occurrence between "⟨" and "⟩".
std::vector<std::string> markedPhrases(const std::vector<FoundRecord>& records)
{
    std::vector<std::string> marked;
    for (const auto& record : records) {
        std::string phrase = record.phrase;
        if (record.homographAt) {
            // The closing mark goes in first because "⟨" is three bytes in UTF-8, and inserting it
            // first would move the end offset. For example, with homographAt 4 and "мука" (8
            // bytes), "⟩" goes in at 12, then "⟨" goes in at 4.
            phrase.insert(*record.homographAt + record.omograph.size(), "⟩");
            phrase.insert(*record.homographAt, "⟨");
        }
        marked.push_back(phrase);
    }
    return marked;
}

// One key with two stressed readings, in the key=reading,reading form; a list line without "="
// finds nothing.
const Lines ZamokList = {"замок=зАмок,замОк"};

} // namespace

TEST(SearchHomographs, ModesOnOneShortLine)
{
    // Lowercase, capitalised and stressed forms share one line. OnePass yields a single record for
    // the line, while All and TwoPass yield three, each with the whole line as its phrase.
    const std::string text = "Замок стоял. Старый замок. зАмок";
    const Found whole{"замок", text};
    EXPECT_EQ(search(text, ZamokList, Mode::OnePass), (std::vector<Found>{whole}));
    EXPECT_EQ(search(text, ZamokList, Mode::All), (std::vector<Found>{whole, whole, whole}));
    EXPECT_EQ(search(text, ZamokList, Mode::TwoPass), (std::vector<Found>{whole, whole, whole}));
}

TEST(SearchHomographs, ModesOnThreeLines)
{
    // On separate lines each phrase is its own line with blanks trimmed, and OnePass and TwoPass
    // keep only the line with plain lowercase "замок".
    const std::string text = "Замок стоял.\n  Старый замок. \nзАмок";
    const Found second{"замок", "Старый замок."};
    EXPECT_EQ(search(text, ZamokList, Mode::OnePass), (std::vector<Found>{second}));
    EXPECT_EQ(search(text, ZamokList, Mode::All),
              (std::vector<Found>{{"замок", "Замок стоял."}, second, {"замок", "зАмок"}}));
    EXPECT_EQ(search(text, ZamokList, Mode::TwoPass), (std::vector<Found>{second}));
}

TEST(SearchHomographs, FindsWordsBetweenGuillemetsDashesAndAfterAByteOrderMark)
{
    // Guillemets, low-high quotes and an em dash all separate words, giving three hits; with an
    // ASCII hyphen the line still gives exactly one hit. The BOM stays at the start of the phrase.
    EXPECT_EQ(search("Вот «замок» и замок—крепость, „Замок“.", ZamokList, Mode::All).size(), 3u);
    EXPECT_EQ(search("Вот замок-крепость.", ZamokList, Mode::All).size(), 1u);
    const auto opening = search("\xEF\xBB\xBFзамок стоит.", ZamokList, Mode::OnePass);
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0].phrase, "\xEF\xBB\xBFзамок стоит.");
}

TEST(SearchHomographs, APhraseOverTheFieldWidthKeepsItsHomograph)
{
    // Five long words: the whole line is the phrase, 20 + 4 × 60 bytes and more.
    const std::string longWord(60, 'x');
    struct Case {
        std::string line;
    };
    const Case cases[] = {
        {longWord + " " + longWord + " " + longWord + " " + longWord + " замок."},  // homograph last
        {"замок " + longWord + " " + longWord + " " + longWord + " " + longWord},   // homograph first
        {longWord + " " + longWord + " замок " + longWord + " " + longWord},        // in the middle
        {"замок" + std::string(300, ' ') + "x"},                                     // blanks after it
    };
    for (const Case& c : cases) {
        const std::vector<Found> found = search(c.line, ZamokList, Mode::TwoPass);
        ASSERT_EQ(found.size(), 1u) << c.line;
        // PhraseWidth is a byte limit: each cut phrase must fit it, keep the homograph and be a
        // contiguous piece of its line.
        EXPECT_LE(found[0].phrase.size(), PhraseWidth);
        EXPECT_NE(found[0].phrase.find("замок"), std::string::npos) << found[0].phrase;
        EXPECT_NE(c.line.find(found[0].phrase), std::string::npos);  // a piece of its line
    }
    // Cuts fall between characters.
    std::string guillemets;
    // 150 pairs of "«»" are 600 bytes of two-byte characters, so a cut counted in bytes alone
    // could split one; the phrase must stay valid UTF-8.
    for (int i = 0; i < 150; ++i)
        guillemets += "«»";
    const std::vector<Found> spaced = search("замок " + guillemets + " ж", ZamokList, Mode::All);
    ASSERT_EQ(spaced.size(), 1u);
    EXPECT_TRUE(isValidUtf8(spaced[0].phrase));
}

TEST(SearchHomographs, OrdersByListThenLineThenWord)
{
    const Lines list = {"мука=мУка,мукА", "замок=зАмок,замОк", "атлас=Атлас,атлАс"};
    const std::string text = "мука и замок\nзамок, атлас, мука, замок";
    const std::vector<Found> found = search(text, list, Mode::OnePass);
    std::vector<std::string> order;
    for (const auto& f : found)
        order.push_back(f.omograph + "@" + f.phrase.substr(0, 4));
    EXPECT_EQ(order, (std::vector<std::string>{"атлас@за", "замок@му", "замок@за", "замок@за", "мука@му",
                                               "мука@за"}));
}

TEST(SearchHomographs, CutsTheWindowAroundTheHomograph)
{
    // 20 words w1..w20; the homograph replaces one of them.
    struct Case {
        std::size_t at;
        std::size_t first, last;
    };
    // first and last are the 1-based numbers of the words the phrase must span, each word with its
    // trailing ", ". Near an edge the span holds seven words: word 1 gives 1..7 and word 20 gives
    // 14..20.
    const Case cases[] = {{16, 13, 19}, {15, 11, 18}, {13, 7, 16}, {12, 9, 15}, {18, 14, 20}, {1, 1, 7}, {20, 14, 20}};
    for (const auto& c : cases) {
        std::vector<std::string> words;
        for (std::size_t i = 1; i <= 20; ++i)
            words.push_back(i == c.at ? "замок" : "w" + std::to_string(i));
        std::string line;
        for (const auto& word : words)
            line += word + ", ";
        std::string expected;
        for (std::size_t i = c.first; i <= c.last; ++i)
            expected += words[i - 1] + ", ";
        const std::vector<Found> found = search(line, ZamokList, Mode::OnePass, 3);
        ASSERT_EQ(found.size(), 1u) << c.at;
        EXPECT_EQ(found[0].phrase, expected) << c.at;
    }
}

TEST(SearchHomographs, LineOfSevenWordsIsWholeAndOfEightIsCut)
{
    // Seven words come back whole with the outer blanks trimmed; with eight, the phrase ends at
    // "семь " and keeps its trailing space.
    EXPECT_EQ(search(" раз два три замок пять шесть семь ", ZamokList, Mode::OnePass)[0].phrase,
              "раз два три замок пять шесть семь");
    EXPECT_EQ(search("раз два три замок пять шесть семь восемь", ZamokList, Mode::OnePass)[0].phrase,
              "раз два три замок пять шесть семь ");
}

TEST(SearchHomographs, CutPhraseIsAPieceOfTheLineEvenWithCharactersWindows1251Lacks)
{
    // A combining stress mark (U+0301) has no Windows-1251 code; the phrase keeps it.
    const std::string line = "раз два три оди\xCC\x81н пять замок семь восемь девять десять";
    const std::vector<Found> found = search(line, ZamokList, Mode::OnePass);
    ASSERT_EQ(found.size(), 1u);
    // The expected phrases are exact byte ranges of the line, combining mark included, so the
    // window is taken from the line's own bytes.
    EXPECT_EQ(found[0].phrase, "три оди\xCC\x81н пять замок семь восемь девять ");
    const std::string early = "замок оди\xCC\x81н два три четыре пять семь восемь";
    EXPECT_EQ(search(early, ZamokList, Mode::OnePass)[0].phrase, "замок оди\xCC\x81н два три четыре пять семь ");
    EXPECT_NE(early.find(search(early, ZamokList, Mode::OnePass)[0].phrase), std::string::npos);
}

TEST(SearchHomographs, EachRecordKnowsWhereItsOccurrenceStandsInThePhrase)
{
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    const std::string longWord(60, 'x');
    // Each expected string is a record's phrase with its own occurrence bracketed, so two hits on
    // one line give two phrases that differ only in the marks; capitalised "Мука" counts in
    // Mode::All.
    const Case cases[] = {
        {"Мука и мука — одно слово.", {"⟨Мука⟩ и мука — одно слово.", "Мука и ⟨мука⟩ — одно слово."}},
        {"  Где мука?", {"Где ⟨мука⟩?"}},
        {"Сторож открывал тяжёлый мука на воротах. «Мука» — так называли его в деревне.",
         {"Сторож открывал тяжёлый ⟨мука⟩ на воротах. «Мука» — ",
          "тяжёлый мука на воротах. «⟨Мука⟩» — так называли его "}},
        // Three windows at a line's end are one piece of it.
        {"w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 w12 w13 w14 w15 w16 w17 мука мука мука",
         {"w14 w15 w16 w17 ⟨мука⟩ мука мука", "w14 w15 w16 w17 мука ⟨мука⟩ мука",
          "w14 w15 w16 w17 мука мука ⟨мука⟩"}},
        // A phrase cut to the field's width keeps its homograph where it stood.
        {longWord + " " + longWord + " мука " + longWord + " " + longWord,
         {longWord + " ⟨мука⟩ " + longWord + " " + longWord}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markedPhrases(searchRecords(c.text, {"мука=мУка,мукА"}, Mode::All)), c.expected) << c.text;
}

TEST(SearchHomographs, EmptyListOrTextFindsNothing)
{
    EXPECT_TRUE(search("замок", {}, Mode::All).empty());
    EXPECT_TRUE(search("", ZamokList, Mode::All).empty());
    EXPECT_TRUE(search("замок", {"замок"}, Mode::All).empty());  // a line without "=" matches nothing
}

TEST(SearchHomographs, MatchesTheWordByWordRulesOnGeneratedTexts)
{
    // The list repeats the key "замок" on a second line and has entries with a single reading, so
    // the comparison covers both.
    Lines list = {"замок=зАмок,замОк", "мука=мУка,мукА", "атлас=Атлас,атлАс", "белки=бЕлки,белкИ",
                  "стоит=стОит,стоИт", "орган=Орган,оргАн", "кружки=крУжки,кружкИ", "парить=пАрить,парИть",
                  "полки=пОлки,полкИ", "дорога=дОрога,дорОга", "Москва=МосквА", "замок=замОк",
                  "никогда=никогдА"};
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const std::string text = stressSome(bench::generateRussianText(30000, seed), seed);
        for (Mode mode : {Mode::OnePass, Mode::TwoPass, Mode::All})
            for (int n = 1; n <= 4; ++n) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " mode " + std::to_string(int(mode)) +
                             " n " + std::to_string(n));
                const std::vector<bench::LiteralRecord> literal =
                    bench::searchLiterally(text, sortIgnoringCase(list), mode != Mode::OnePass, n, mode == Mode::TwoPass);
                std::vector<FoundRecord> expected;
                for (const auto& record : literal)
                    expected.push_back({std::nullopt, record.omograph, "0", record.phrase, std::nullopt,
                                        static_cast<std::uint16_t>(record.homographAt)});
                EXPECT_EQ(markedPhrases(searchRecords(text, list, mode, n)), markedPhrases(expected));
            }
    }
}

TEST(SearchHomographs, MatchesTheWordByWordRulesWhereWordsAreJoinedByTypographicSeparators)
{
    // Long lines whose words are mostly joined by separators of several bytes, so that the
    // ASCII delimiters the phrase's words are looked for from lie far from the homograph.
    const std::string_view separators[] = {"—", "«", "»", "…", "„", "–", "“", " "};
    std::mt19937 random(5);
    std::string text;
    for (const char c : stressSome(bench::generateRussianText(40000, 9, 0.2), 9)) {
        if (c == ' ')
            text += separators[random() % (random() % 10 == 0 ? std::size(separators) : std::size(separators) - 1)];
        else
            text += c;
    }
    const Lines list = {"замок=зАмок,замОк", "мука=мУка,мукА", "атлас=Атлас,атлАс", "белки=бЕлки,белкИ",
                        "стоит=стОит,стоИт", "орган=Орган,оргАн", "полки=пОлки,полкИ", "дорога=дОрога,дорОга"};
    for (Mode mode : {Mode::OnePass, Mode::TwoPass, Mode::All})
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + " n " + std::to_string(n));
            std::vector<FoundRecord> expected;
            for (const auto& record :
                 bench::searchLiterally(text, sortIgnoringCase(list), mode != Mode::OnePass, n, mode == Mode::TwoPass))
                expected.push_back({std::nullopt, record.omograph, "0", record.phrase, std::nullopt,
                                    static_cast<std::uint16_t>(record.homographAt)});
            const std::vector<FoundRecord> found = searchRecords(text, list, mode, n);
            // More than 100 records keep the comparison from passing on an empty result.
            EXPECT_GT(found.size(), 100u);
            EXPECT_EQ(markedPhrases(found), markedPhrases(expected));
        }
}
