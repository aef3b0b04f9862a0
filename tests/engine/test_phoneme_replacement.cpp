/*
 * Checks that SearchPLSWords turns words named in a PLSIndex into phoneme markup and ellipses into
 * pauses. The two helpers build an index from name=value lines and flatten a result into one
 * string. The first two tests pin single cases. The last compares the search, on random texts and
 * indexes, with the reference bench::literalPhonemePasses.
 */
#include "LiteralPhonemes.h"
#include "speech/PhonemeReplacement.h"

#include <gtest/gtest.h>

#include <random>

using namespace verbonik;

namespace {

// Appends the lines in the order given, so a later line of a name is the one the search uses.
PLSIndex indexOf(std::initializer_list<const char*> lines)
{
    PLSIndex index;
    for (const char* line : lines)
        index.append(line);
    return index;
}

// Joins the result's lines; the last case shows that a trailing newline of the input does not come
// back as an empty last line.
std::string replaced(std::string_view text, const PLSIndex& index)
{
    return joinLines(SearchPLSWords(text, index).lines);
}

} // namespace

TEST(PhonemeReplacement, KnownWordsBecomeMarkup)
{
    // замок has two lines, and the cases expect the second, zAmak. The transcriptions with a
    // space, a quote, < and & exercise "_" for spaces and XML escaping.
    const PLSIndex index = indexOf({"замок=zamok", "замок=zAmak", "кто-то=kto-ta", "кто=kto", "то=ta",
                                    "сказал=ska zal", "цитата=\"tsi<t&", "Москва=maskva"});
    struct Case {
        const char* text;
        const char* expected;
    };
    // Only whole words match, and letter case counts (Москве, Замок). A hyphenated word known
    // whole is replaced whole; otherwise each known part is replaced on its own.
    const Case cases[] = {
        {"замок замок", "<phoneme_ph=\"zAmak\"/> <phoneme_ph=\"zAmak\"/>"},
        {"Замок, (замок)!", "Замок, (<phoneme_ph=\"zAmak\"/>)!"},  // no case folding
        {"кто-то пришёл", "<phoneme_ph=\"kto-ta\"/> пришёл"},      // known whole
        {"кто-нибудь и что-то", "<phoneme_ph=\"kto\"/>-нибудь и что-<phoneme_ph=\"ta\"/>"},
        {"-то", "-<phoneme_ph=\"ta\"/>"},
        {"он сказал", "он <phoneme_ph=\"ska_zal\"/>"},  // spaces of a transcription as "_"
        {"цитата", "<phoneme_ph=\"&quot;tsi&lt;t&amp;\"/>"},
        {"ничего знакомого", "ничего знакомого"},
        {"замоки замокзамок", "замоки замокзамок"},
        {"в Москве и Москва", "в Москве и <phoneme_ph=\"maskva\"/>"},
        {"строка\n\nзамок\n", "строка\n\n<phoneme_ph=\"zAmak\"/>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaced(c.text, index), c.expected) << c.text;
    // The text holds замок twice and кто once inside кто-нибудь.
    EXPECT_EQ(SearchPLSWords("замок и кто-нибудь, замок", index).foundWords, 2u);
}

TEST(PhonemeReplacement, EllipsesBecomePauses)
{
    const PLSIndex index = indexOf({"замок=zamok"});
    struct Case {
        const char* text;
        const char* expected;
    };
    // "..." after a word becomes ". " plus a 300 ms silence, and a free-standing "..." becomes the
    // silence alone. A lone " . " is dropped, leaving its two spaces. "?.." and "!.." stay as
    // written.
    const Case cases[] = {
        {"Он ушёл...", "Он ушёл. <silence msec=\"300\"/>"},
        {"Он ушёл ... и вернулся", "Он ушёл <silence msec=\"300\"/> и вернулся"},
        {"Слово . Дальше", "Слово  Дальше"},
        {"замок...", "<phoneme_ph=\"zamok\"/>. <silence msec=\"300\"/>"},
        {"?.. и !..", "?.. и !.."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaced(c.text, index), c.expected) << c.text;
}

TEST(PhonemeReplacement, EqualsTheLiteralPassesRunToTheEnd)
{
    // Words, some hyphenated, some known whole, some only in parts; transcriptions in Latin
    // letters, so no transcription holds a known word.
    const std::vector<std::string> vocabulary = {
        "замок", "дом",  "кто",   "то",     "нибудь", "кто-то", "мир",   "Мир",    "слово",  "сло", "во",
        "как-то", "как", "где",  "либо",   "ёж",     "еж",     "книга", "книги", "книгам", "а",   "и"};
    const std::vector<std::string> punctuation = {" ", " ", " ", ", ", ". ", "... ", " ... ", " - ", "-", "! ",
                                                  " .", "(", ") ", "\"", "«", "» ", "\t"};
    // A fixed seed, so a failing round can be rerun as it was.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // Each word goes into the index with chance one half, valued "tr" plus its position; one
        // in three also gets " x", so some transcriptions hold a space.
        PLSIndex index;
        for (std::size_t i = 0; i < vocabulary.size(); ++i)
            if (random() % 2 == 0)
                index.append(vocabulary[i] + "=tr" + std::to_string(i) + (random() % 3 == 0 ? " x" : ""));
        std::string text;
        // 1 to 300 words; a quarter of them get a hyphenated second word, and one in twelve ends
        // in a newline instead of punctuation.
        const int words = 1 + static_cast<int>(random() % 300);
        for (int w = 0; w < words; ++w) {
            text += vocabulary[random() % vocabulary.size()];
            if (random() % 4 == 0)
                text += "-" + vocabulary[random() % vocabulary.size()];
            text += random() % 12 == 0 ? std::string("\n") : punctuation[random() % punctuation.size()];
        }
        const Lines expected = bench::literalPhonemePasses(text, index, 1000);
        // On a mismatch the round and the whole text are printed, so the case can be rebuilt.
        ASSERT_EQ(SearchPLSWords(text, index).lines, expected) << "round " << round << "\n" << text;
    }
}
