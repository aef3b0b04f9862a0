/*
 * Tests the delimiter sets and the word helpers that walk a text by them. Each set decides which
 * ASCII bytes end a word. countWords and nthWord count and pick words, and forEachWord reports
 * each word with its byte position. ExtractAllWords fills a SortedWords with distinct spellings
 * and returns the number of words it read.
 */
#include "text/Delimiters.h"
#include "text/ExtractAllWords.h"
#include "text/Words.h"

#include <gtest/gtest.h>

using namespace verbonik;

TEST(Delimiters, SetsDifferAsDocumented)
{
    struct Case {
        char c;
        bool search, status, clauseFull, clauseShort;
    };
    // The search set holds every punctuation mark listed. The status set lacks '!', '-' and '?'.
    // The full clause set has only ',', '.' and ';', and the short one drops the full stop.
    const Case cases[] = {
        {' ', true, true, false, false},   {'\t', true, true, false, false},
        {'!', true, false, false, false},  {'-', true, false, false, false},
        {'?', true, false, false, false},  {',', true, true, true, true},
        {'.', true, true, true, false},    {';', true, true, true, true},
        {'"', true, true, false, false},   {'`', true, true, false, false},
        {'a', false, false, false, false}, {'_', false, false, false, false},
        {'*', false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        EXPECT_EQ(searchDelimiters().contains(c.c), c.search);
        EXPECT_EQ(statusWordDelimiters().contains(c.c), c.status);
        EXPECT_EQ(clauseFullDelimiters().contains(c.c), c.clauseFull);
        EXPECT_EQ(clauseShortDelimiters().contains(c.c), c.clauseShort);
    }
    // Non-ASCII punctuation is never a delimiter: every byte of it belongs to a word.
    for (unsigned char byte : std::string("«—…"))
        EXPECT_FALSE(searchDelimiters().contains(byte));
}

TEST(Words, CountsWithEachSet)
{
    const std::string text = "Кто-то сказал: «Что?!» — и ушёл...";
    EXPECT_EQ(countWords(text, searchDelimiters()), 6u);        // Кто, то, сказал, Что, и, ушёл
    EXPECT_EQ(countWords(text, statusWordDelimiters()), 6u);    // Кто-то сказал «Что?!» — и ушёл
    EXPECT_EQ(countWords("", searchDelimiters()), 0u);
    EXPECT_EQ(countWords(" ,. ", searchDelimiters()), 0u);
}

TEST(Words, NumbersWordsFromOneWithBytePositions)
{
    const std::string line = "  Замок, замок и «замок»";
    struct Case {
        std::size_t n;
        std::size_t position;
        const char* word;
    };
    // Positions are one-based byte offsets. The two leading spaces put "Замок" at 3, and each
    // Cyrillic letter adds two bytes: "замок" at 15, "и" at 26, and after the two-byte « at 31. A
    // word number of 0, or one past the last word, gives position 0 and an empty word.
    const Case cases[] = {
        {1, 3, "Замок"}, {2, 15, "замок"}, {3, 26, "и"}, {4, 31, "замок"}, {5, 0, ""}, {0, 0, ""},
    };
    for (const auto& c : cases) {
        const NumberedWord word = nthWord(line, c.n, searchDelimiters());
        EXPECT_EQ(word.position, c.position) << c.n;
        EXPECT_EQ(word.word, c.word) << c.n;
    }
}

TEST(ExtractAllWords, CollectsDistinctCaseRespectingWords)
{
    // The set is cleared first, so "stale" is gone. The return of 4 counts every word with
    // repeats, while the set keeps each case-distinct spelling once.
    SortedWords words{"stale"};
    EXPECT_EQ(ExtractAllWords("Замок, замок и «замок»", searchDelimiters(), words), 4u);
    EXPECT_EQ(words, (SortedWords{"Замок", "замок", "и"}));
    EXPECT_TRUE(containsWord(words, "замок"));
    EXPECT_FALSE(containsWord(words, "ЗАМОК"));
}

TEST(Words, TypographicSeparatorsSplitWords)
{
    // « » „ “ ” — – … and the byte-order mark separate words; other non-ASCII characters do not.
    const std::string text = "\xEF\xBB\xBFЗамок «замок» „замок“ ”замок” —замок– замок…замок №5 ёлка";
    std::vector<std::string> words;
    forEachWord(text, searchDelimiters(), [&words](std::string_view word, std::size_t) { words.emplace_back(word); });
    EXPECT_EQ(words, (std::vector<std::string>{"Замок", "замок", "замок", "замок", "замок", "замок", "замок",
                                               "№5", "ёлка"}));
    // basicDelimiters splits at the dash and the guillemets but not at the hyphen, so «кто-то» is
    // one word.
    EXPECT_EQ(countWords("—", basicDelimiters()), 0u);
    EXPECT_EQ(countWords("«кто-то»", basicDelimiters()), 1u);
    EXPECT_EQ(countWords("«Что»", statusWordDelimiters()), 1u);  // the status count is as before
}

TEST(ExtractAllWords, CountsRepeatsAndSplitsHyphenatedWords)
{
    SortedWords words;
    // Hyphens split words in the search set, so the six are кто, то, кто, то, где and то, and the
    // set keeps three.
    EXPECT_EQ(ExtractAllWords("кто-то\nкто-то, где-то", searchDelimiters(), words), 6u);
    EXPECT_EQ(words, (SortedWords{"где", "кто", "то"}));
    EXPECT_EQ(ExtractAllWords("", searchDelimiters(), words), 0u);
    EXPECT_TRUE(words.empty());
}
