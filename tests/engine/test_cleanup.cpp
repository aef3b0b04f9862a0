/*
 * Tests the Russian character class, Latin look-alike replacement, and the search for
 * letter-spaced runs. The core checks show that the one-pass edit builders, applied with
 * applyEdits, give exactly the text that item-by-item search-and-replace gives. That older
 * replacement goes through findInText on 1-based character positions. Fixed tricky texts are
 * checked first, then 300 seeded random texts per command. A last group covers replaceAllInLines
 * and findForReplace.
 */
#include "cleanup/ForeignLetters.h"
#include "cleanup/SpacedWords.h"
#include "document/FindText.h"
#include "document/ReplaceInText.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <random>

using namespace verbonik;

TEST(ForeignLetters, TheRussianCharacterClass)
{
    struct Case {
        const char* character;
        bool russian;
    };
    // ASCII digits and several punctuation marks count as Russian. Period, colon, apostrophe, tab,
    // the combining accent, Latin letters and non-Russian Cyrillic letters do not.
    const Case cases[] = {
        {"а", true},  {"я", true},  {"А", true},  {"Я", true},  {"ё", true},  {"Ё", true},  {"0", true},
        {"9", true},  {"№", true},  {"…", true},  {"„", true},  {"“", true},  {"’", true},  {"—", true},
        {"–", true},  {"«", true},  {"»", true},  {"\xC2\xAD", true}, {"\xC2\xA0", true}, {" ", true},
        {"!", true},  {"\"", true}, {"~", true},  {"@", true},  {"|", true},  {"_", true},
        // Not in the class.
        {".", false}, {":", false}, {"'", false}, {"^", false}, {"\t", false}, {"\xCC\x81", false},
        {"”", false}, {"‘", false}, {"і", false}, {"І", false}, {"a", false}, {"Z", false}, {"ѣ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestChar(c.character), c.russian) << c.character;
}

TEST(ForeignLetters, LookAlikesAndTheFoundWords)
{
    EXPECT_EQ(ReplaceLatChar("пpивет"), "привет");
    // Only H, e and o have Cyrillic look-alikes here, so the two l's stay Latin.
    EXPECT_EQ(ReplaceLatChar("Hello"), "Неllо");
    // Letters without a look-alike, like "bdz", are left untouched.
    EXPECT_EQ(ReplaceLatChar("acekno puxy ABCEHKMOPTXY bdz"), "асекпо риху АВСЕНКМОРТХУ bdz");

    const Lines lines = {"Он сказал: «пpивет», и ещё пpивет.", "Дом №5 и 1945 год, «ёлка».",
                         "за\xCC\x81мок, і слово, Hello-world", "(co)lor"};
    // Guillemets are no delimiters of this command: they stay with the word.
    const Lines expected = {"«пpивет»", "пpивет", "за\xCC\x81мок", "і", "Hello", "world", "co", "lor"};
    EXPECT_EQ(foreignWords(lines), expected);
    EXPECT_EQ(ReplaceLatChar("за\xCC\x81мок"), "за\xCC\x81мок");  // the accent stays
}

TEST(SpacedWords, Candidates)
{
    struct Case {
        const char* line;
        Lines candidates;
    };
    const Case cases[] = {
        {"Это с л о в о здесь", {" с л о в о "}},
        {"Он сказал с л о в о", {" с л о в о"}},
        {"с л о в о, которое", {" с л о в о, "}},
        {"с л о в о и дело", {" с л о в о и "}},
        {"Год 1 9 4 5 был", {" 1 9 4 5 "}},
        {"* * *", {}},
        {"— — —", {}},
        {"– – –", {}},
        {"с л - о в о дальше", {}},
        {"и в дом", {}},
        {"конец с л о -", {}},
        {"с л о в о\nнет", {" с л о в о"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spacedOutCandidates(splitLines(c.line)), c.candidates) << c.line;
    // trimmedCandidate drops only the outer spaces, and compressedRun removes the inner spaces
    // while keeping the comma.
    EXPECT_EQ(trimmedCandidate(" с л о в о, "), "с л о в о,");
    EXPECT_EQ(compressedRun("с л о в о,"), "слово,");
}

namespace {

// The passes as the words dialog's list was first worked through: each ticked item looked up
// in the whole text as changed so far, positions counted in characters from 1, the hit
// replaced in place.
std::string foreignPassItemByItem(std::string text, const Lines& ticked)
{
    // Positions are 1-based character indices, and a hit of 0 means not found. After a 3-character
    // word hit at 5, the next search starts at 8. ReplaceLatChar can change a word's byte length,
    // which is why characters are counted instead of bytes.
    long position = 1;
    for (const std::string& word : ticked) {
        const std::size_t hit = findInText(text, word, position, true);
        if (hit == 0)
            continue;
        position = static_cast<long>(hit + codePointCount(word));
        // hit - 1 is the 0-based character index, converted to bytes. The case-sensitive match
        // makes word.size() the byte length of the span replaced.
        text.replace(byteOffsetOfCodePoint(text, hit - 1), word.size(), ReplaceLatChar(word));
    }
    return text;
}

std::string spacedPassItemByItem(std::string text, const Lines& ticked)
{
    long position = 1;
    for (const std::string& candidate : ticked) {
        // position moves to wherever the whole candidate, with its spaces, is found. When it is
        // not found, position becomes 0 and the run is searched from the top.
        position = static_cast<long>(findInText(text, candidate, position, true));
        const std::string_view run = trimmedCandidate(candidate);
        // Only the trimmed run is replaced, so the spaces and punctuation around it stay in the
        // text.
        const std::size_t hit = findInText(text, run, position, true);
        if (hit == 0)
            continue;
        text.replace(byteOffsetOfCodePoint(text, hit - 1), run.size(), compressedRun(run));
    }
    return text;
}

// A text of the given pieces in random order, and a random choice of the items found in it.
std::string piecesText(std::mt19937& random, const std::vector<std::string>& pieces, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += pieces[random() % pieces.size()];
    return text;
}

Lines someTicked(std::mt19937& random, const Lines& items)
{
    Lines ticked;
    for (const std::string& item : items)
        if (random() % 3 != 0)
            ticked.push_back(item);
    return ticked;
}

} // namespace

TEST(ForeignLetters, TheMixedWords)
{
    // True only when a word has Latin letters together with letters of the Russian class. Pure
    // Latin, a combining accent, Ukrainian-only and Greek-with-Latin words do not qualify.
    EXPECT_TRUE(mixesLatinAndCyrillic("пpивет"));
    EXPECT_TRUE(mixesLatinAndCyrillic("Fightiпg"));
    EXPECT_TRUE(mixesLatinAndCyrillic("«Coюз»"));
    EXPECT_FALSE(mixesLatinAndCyrillic("Fighting"));
    EXPECT_FALSE(mixesLatinAndCyrillic("café"));
    EXPECT_FALSE(mixesLatinAndCyrillic("іноземний"));  // Cyrillic, outside the Russian class
    EXPECT_FALSE(mixesLatinAndCyrillic("за\xCC\x81мок"));
    EXPECT_FALSE(mixesLatinAndCyrillic("Ωmega"));
}

TEST(ForeignLetters, OnePassGivesWhatTheListItemByItemGave)
{
    // Repeated words, words inside longer ones and before them, case, the item's own place
    // taken by an earlier item, words without look-alikes.
    const std::string tricky = "co cow coco Co CO co-op сo\ncow co cо lll пpивет пpивет\nHello hello co";
    const Lines found = foreignWords(splitLines(tricky));
    // The choices cover the full found list, reordered items, repeated items, case variants and an
    // item absent from the text.
    const std::vector<Lines> choices = {found, {"cow", "co", "co"}, {"co", "cow"}, {"coco", "co", "co", "co"},
                                        {"hello", "Hello"}, {"lll", "пpивет"}, {"missing", "co"}};
    for (const Lines& ticked : choices)
        EXPECT_EQ(applyEdits(tricky, foreignWordEdits(tricky, ticked)), foreignPassItemByItem(tricky, ticked))
            << joinLines(ticked);

    std::mt19937 random(7);
    const std::vector<std::string> pieces = {"co", "cow", "c", "о", "Hello", "пpивет", "l", "oo", " ", " ", ",", "-",
                                             "\n", "я", "ok", "Ok", "\xF0\x9D\x90\x80x"};
    int changed = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string text = piecesText(random, pieces, 40);
        const Lines ticked = someTicked(random, foreignWords(splitLines(text)));
        const std::string expected = foreignPassItemByItem(text, ticked);
        // ASSERT stops at the first round that diverges and prints its text.
        ASSERT_EQ(applyEdits(text, foreignWordEdits(text, ticked)), expected) << text;
        changed += expected != text;
    }
    // Most rounds must actually change the text, so the comparison cannot pass by both sides
    // leaving it unchanged.
    EXPECT_GT(changed, 200);
}

TEST(SpacedWords, OnePassGivesWhatTheListItemByItemGave)
{
    // Runs at the start of a line (their leading space is nowhere, so the search starts
    // again from the top), the same run twice, a run inside a longer one, runs found again
    // after an earlier one was compressed.
    const std::string tricky = "с л о в о здесь и с л о в о там\nс л о в о в начале\nа о в о и т. д. и т. д.\n"
                               "в о в о в о\nо в о";
    const Lines found = spacedOutCandidates(splitLines(tricky));
    const std::vector<Lines> choices = {found, {" о в о"}, {" о в о", " с л о в о ", " с л о в о "},
                                        {" в о в о в о", " о в о"}, {" и т. д. и т. д."}};
    for (const Lines& ticked : choices) {
        std::size_t compressed = 0;
        // The compressed count is collected here but not checked.
        const TextEdits edits = spacedRunEdits(tricky, ticked, &compressed);
        EXPECT_EQ(applyEdits(tricky, edits), spacedPassItemByItem(tricky, ticked)) << joinLines(ticked);
    }

    std::mt19937 random(11);
    const std::vector<std::string> pieces = {"с ", "л ", "о ", "в ", "и ", "слово ", "т. ", "д., ", " ", "  ", "\n",
                                             "\n ", "а", "1 ", "9 ", "- ", "* ", "о"};
    int changed = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string text = piecesText(random, pieces, 60);
        const Lines ticked = someTicked(random, spacedOutCandidates(splitLines(text)));
        const std::string expected = spacedPassItemByItem(text, ticked);
        ASSERT_EQ(applyEdits(text, spacedRunEdits(text, ticked)), expected) << text;
        changed += expected != text;
    }
    EXPECT_GT(changed, 150);
}

TEST(SpacedWords, ThePassCountsAndShowsEachRun)
{
    SpacedRunPass pass("Это с л о в о здесь, с л о в о.");
    const auto first = pass.next(" с л о в о ");
    ASSERT_TRUE(first);
    // Start and length are in bytes. "Это " is 7 bytes, and "с л о в о" is 14.
    EXPECT_EQ(first->start, std::string("Это ").size());
    EXPECT_EQ(first->length, std::string("с л о в о").size());
    pass.compress(*first);
    const auto second = pass.next(" с л о в о.");
    ASSERT_TRUE(second);
    // After compress, the second run is sought in the changed text, where "Это слово здесь, " is
    // 30 bytes.
    EXPECT_EQ(second->start, std::string("Это слово здесь, ").size());
    EXPECT_FALSE(pass.next(" н е т"));
    EXPECT_EQ(pass.compressedCount(), 1u);
    EXPECT_EQ(pass.text(), "Это слово здесь, с л о в о.");
    const TextEdits edits = pass.edits();
    ASSERT_EQ(edits.size(), 1u);  // the run's spaces are one edit
    // The replacement holds only the inner letters, so the run's first and last letters lie
    // outside the edit.
    EXPECT_EQ(edits[0].replacement, "лов");
    EXPECT_EQ(applyEdits("Это с л о в о здесь, с л о в о.", edits), pass.text());
}

TEST(ReplaceInText, ReplaceAllStaysInItsLines)
{
    Lines lines = {"Замок и замок", "ЗАМОК на горе", "за\nмок"};
    // Case-insensitive matching replaces all three occurrences in the first two lines. "за\nмок"
    // never matches because the word is not contiguous.
    EXPECT_EQ(replaceAllInLines(lines, "замок", "дом", false, 0, 0), 3u);
    EXPECT_EQ(lines, (Lines{"дом и дом", "дом на горе", "за\nмок"}));

    Lines fromCaret = {"замок замок", "замок"};
    // With 0 and 3 as the last two arguments, the occurrence at the start of the first line is
    // left, and the two after it are replaced.
    EXPECT_EQ(replaceAllInLines(fromCaret, "замок", "дом", true, 0, 3), 2u);
    EXPECT_EQ(fromCaret, (Lines{"замок дом", "дом"}));

    Lines exact = {"Замок замок"};
    EXPECT_EQ(replaceAllInLines(exact, "замок", "дом", true, 0, 0), 1u);
    EXPECT_EQ(exact, Lines{"Замок дом"});

    Lines lineBreak = {"а", "б"};
    // A pattern with a line break never spans two lines, so nothing is replaced.
    EXPECT_EQ(replaceAllInLines(lineBreak, "а\nб", "x", false, 0, 0), 0u);

    // Matching case-insensitively from character 2, "ДОМ" is found at character 7. The
    // case-sensitive search finds nothing and gives 0.
    EXPECT_EQ(findForReplace("Дом и ДОМ", "дом", 2, false), 7u);
    EXPECT_EQ(findForReplace("Дом и ДОМ", "дом", 1, true), 0u);
}

TEST(SpacedWords, WhatSurelyIsALetterSpacedWord)
{
    // A candidate is kept only if it holds a letter-spaced word of at least three letters.
    // Trailing spaces, quotes and punctuation are dropped, and the leading space stays. A
    // preceding one-letter word like "а" is kept with it.
    const std::vector<std::pair<std::string, Lines>> cases = {
        {" с л о в о ", {" с л о в о"}},
        {" С Л О В О.", {" С Л О В О"}},
        {" «с л о в о»", {" с л о в о"}},
        {" к о т ", {" к о т"}},
        {" и я в ", {}},                 // common one-letter words
        {" А я, в ", {}},                // and punctuation between them
        {" и т.д. ", {}},
        {" и т.д., а с л о в о ", {" а с л о в о"}},
        {" с л ", {}},                   // fewer than three letters
        {" 1 2 3 ", {}},
    };
    for (const auto& [candidate, words] : cases)
        EXPECT_EQ(letterSpacedWords({candidate}), words) << candidate;
    // What the search finds in real text: only the word in letters is kept.
    const Lines found = spacedOutCandidates({"Он сказал: и я в дом, и т.д., а потом с л о в о, в разрядку."});
    // The search's whole-line candidate also contains the one-letter words and "т.д.". Of these,
    // only the letter-spaced word survives.
    EXPECT_EQ(letterSpacedWords(found), Lines{" с л о в о"}) << ::testing::PrintToString(found);
}
