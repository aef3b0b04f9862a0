#include "cleanup/ForeignLetters.h"
#include "cleanup/SpacedWords.h"
#include "document/ReplaceInText.h"

#include <gtest/gtest.h>

using namespace verbonik;

TEST(ForeignLetters, TheRussianCharacterClass)
{
    struct Case {
        const char* character;
        bool russian;
    };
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
    EXPECT_EQ(ReplaceLatChar("Hello"), "Неllо");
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
    EXPECT_EQ(trimmedCandidate(" с л о в о, "), "с л о в о,");
    EXPECT_EQ(compressedRun("с л о в о,"), "слово,");
}

TEST(ReplaceInText, ReplaceAllStaysInItsLines)
{
    Lines lines = {"Замок и замок", "ЗАМОК на горе", "за\nмок"};
    EXPECT_EQ(replaceAllInLines(lines, "замок", "дом", false, 0, 0), 3u);
    EXPECT_EQ(lines, (Lines{"дом и дом", "дом на горе", "за\nмок"}));

    Lines fromCaret = {"замок замок", "замок"};
    EXPECT_EQ(replaceAllInLines(fromCaret, "замок", "дом", true, 0, 3), 2u);
    EXPECT_EQ(fromCaret, (Lines{"замок дом", "дом"}));

    Lines exact = {"Замок замок"};
    EXPECT_EQ(replaceAllInLines(exact, "замок", "дом", true, 0, 0), 1u);
    EXPECT_EQ(exact, Lines{"Замок дом"});

    Lines lineBreak = {"а", "б"};
    EXPECT_EQ(replaceAllInLines(lineBreak, "а\nб", "x", false, 0, 0), 0u);

    EXPECT_EQ(findForReplace("Дом и ДОМ", "дом", 2, false), 7u);
    EXPECT_EQ(findForReplace("Дом и ДОМ", "дом", 1, true), 0u);
}
