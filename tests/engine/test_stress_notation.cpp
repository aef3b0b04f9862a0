/*
 * Checks how stresses move between the program's own notation (a capital vowel inside a lower-case
 * word) and the "+" and U+0301 notations. writeStressesAs renders that capital form in a chosen
 * notation. readStressMarks and takeStressMarks read marks back into capitals and count them.
 * stressEditsAs turns an open text into edits for another notation. StressedSpellings supplies
 * list variants, which let a word's first, capital vowel count as a stress. One table drives both
 * the writing test and the round-trip test, so every row added to it must hold in both directions.
 */
#include "stress/StressNotation.h"

#include "RussianTextGenerator.h"
#include "homographs/HomographList.h"
#include "text/Lines.h"
#include "text/TextEdits.h"

#include <gtest/gtest.h>

namespace verbonik {
namespace {

// Built once from a function-local static and shared by every test. The entry without "=" and the
// entry with an empty key add no variants. That leaves Атлас, атлАс, зАмок and замОк.
const StressedSpellings& listVariants()
{
    static const StressedSpellings variants(Lines{"атлас=Атлас,атлАс", "замок=зАмок,замОк", "без ключа", "=пусто"});
    return variants;
}

// A text in the program's notation and what it becomes with "+" and with U+0301.
struct NotationCase {
    const char* what;
    const char* capital;
    const char* plus;
    const char* acute;
};

// Each row's plus and acute strings must be exactly what writing the capital form produces. The
// round-trip test also reads them back to that capital form, with "всЁ" as the only exception.
const NotationCase NotationCases[] = {
    {"stress on the second syllable", "замОк", "зам+ок", "замо\u0301к"},
    {"stress on the first syllable", "зАмок", "з+амок", "за\u0301мок"},
    {"unstressed word", "замок", "замок", "замок"},
    {"sentence start", "Замок стоял. Он стоял.", "Замок стоял. Он стоял.", "Замок стоял. Он стоял."},
    {"sentence start with a stress", "ВИна его. ЗамОк.", "В+ина его. Зам+ок.", "Ви\u0301на его. Замо\u0301к."},
    {"all capitals", "ЗАМОК И ВИНА", "ЗАМОК И ВИНА", "ЗАМОК И ВИНА"},
    {"abbreviations beside lower case", "КамАЗ, МегаФОН, вУЗ", "КамАЗ, МегаФОН, вУЗ", "КамАЗ, МегаФОН, вУЗ"},
    {"hyphenated", "кто-тО и Анна-Ивановна", "кто-т+о и Анна-Ивановна", "кто-то\u0301 и Анна-Ивановна"},
    {"ё needs no mark", "всё, ёлка, всЁ", "всё, ёлка, всё", "всё, ёлка, всё"},
    {"two stresses in a word", "вОдопровОд", "в+одопров+од", "во\u0301допрово\u0301д"},
    {"formulas and phone numbers", "C++ и 2+2=4, +7 900 123", "C++ и 2+2=4, +7 900 123", "C++ и 2+2=4, +7 900 123"},
    {"mixed Latin", "iPhone у зАмка, PostgreSQL", "iPhone у з+амка, PostgreSQL", "iPhone у за\u0301мка, PostgreSQL"},
    {"a variant of the list", "Атлас мира и атлАс", "+атлас мира и атл+ас", "а\u0301тлас мира и атла\u0301с"},
    {"several lines", "замОк\n\nзАмок.\r\n", "зам+ок\n\nз+амок.\r\n", "замо\u0301к\n\nза\u0301мок.\r\n"},
    {"guillemets and dashes", "«замОк»—зАмок…", "«зам+ок»—з+амок…", "«замо\u0301к»—за\u0301мок…"},
    {"empty", "", "", ""},
};

TEST(StressNotation, CapitalStressesAreWrittenInEachNotation)
{
    for (const NotationCase& c : NotationCases) {
        EXPECT_EQ(writeStressesAs(c.capital, StressNotation::Plus, listVariants()), c.plus) << c.what;
        EXPECT_EQ(writeStressesAs(c.capital, StressNotation::Acute, listVariants()), c.acute) << c.what;
        EXPECT_EQ(writeStressesAs(c.capital, StressNotation::Capital, listVariants()), c.capital) << c.what;
    }
}

TEST(StressNotation, MarksAreReadBackIntoCapitalsAndRoundTripByteForByte)
{
    for (const NotationCase& c : NotationCases) {
        // "всЁ" is written "всё": the one case where the capital form does not come back.
        const std::string capital = replaceAll(c.capital, "всЁ", "всё");
        // Each notation is checked on its own. Reading gives the capital text, and writing that
        // text again must give back the marked bytes unchanged.
        for (const auto& [notation, marked] : {std::pair{StressNotation::Plus, c.plus}, std::pair{StressNotation::Acute, c.acute}}) {
            const ReadStressMarks read = readStressMarks(marked, listVariants());
            EXPECT_EQ(read.text, capital) << c.what;
            EXPECT_EQ(writeStressesAs(read.text, notation, listVariants()), marked) << c.what;
            EXPECT_EQ(read.count(), countStresses(capital, listVariants())) << c.what;
            // Rows with no stress ("замок", the all-capital row and the empty row) carry no mark
            // to show a notation, so their notation is not compared.
            if (read.count() > 0) {
                EXPECT_EQ(read.notation(), notation) << c.what;
            }
        }
    }
}

TEST(StressNotation, MarksThatCannotBeWrittenBackStayAsText)
{
    const struct {
        const char* text;
        const char* read;
        std::size_t pluses;
        std::size_t acutes;
    } cases[] = {
        {"з+амок", "зАмок", 1, 0},
        {"+атлас", "+атлас", 0, 0},        // a first vowel is a stress only as a variant of the list
        {"+Атлас и З+Амок", "+Атлас и З+Амок", 0, 0},  // a capital cannot carry the stress
        {"ЗАМ+ОК", "ЗАМ+ОК", 0, 0},
        {"вс+ё и всё\u0301", "вс+ё и всё\u0301", 0, 0},  // "ё" is written without a mark
        {"2+а, x+а, C++, +7 900, а+б", "2+а, x+а, C++, +7 900, а+б", 0, 0},
        {"з++амок и за\u0301\u0301мок", "з++амок и за\u0301\u0301мок", 0, 0},
        {"з+а\u0301мок", "з+а\u0301мок", 0, 0},   // two marks on one vowel
        {"з+ам\u0301ок", "зАм\u0301ок", 1, 0},   // an acute after a consonant is no stress mark
        {"cafe\u0301 и за\u0301мок", "cafe\u0301 и зАмок", 0, 1},
        {"з+амок и за\u0301мок", "зАмок и зАмок", 1, 1},
        {"з+ам+ок", "зАмОк", 2, 0},
        {"з+амо\u0301к", "з+амо\u0301к", 0, 0},   // two notations in one word
        {"КамА\u0301З", "КамА\u0301З", 0, 0},
        {"кам+аз", "камАз", 1, 0},
    };
    // Every row of this table is read without the list. So "+атлас" stays as it is here but
    // becomes "Атлас" just below, where the list is passed. A word with a mark that cannot be
    // written back keeps all its marks as literal text, and none of them count.
    for (const auto& c : cases) {
        const ReadStressMarks read = readStressMarks(c.text);
        EXPECT_EQ(read.text, c.read) << c.text;
        EXPECT_EQ(read.plusCount, c.pluses) << c.text;
        EXPECT_EQ(read.acuteCount, c.acutes) << c.text;
        // A text handed over reads the same.
        const ReadStressMarks moved = takeStressMarks(c.text);
        EXPECT_EQ(moved.text, c.read) << c.text;
        EXPECT_EQ(moved.count(), c.pluses + c.acutes) << c.text;
    }
    // With the list, a "+" before the first vowel of a list variant counts as a stress. The word
    // then takes the variant's spelling, here with a capital first letter.
    EXPECT_EQ(readStressMarks("+атлас", listVariants()).text, "Атлас");
    EXPECT_EQ(takeStressMarks("+атлас и +атлас", listVariants()).text, "Атлас и Атлас");
    // A text with no marks at all reports the capital notation.
    EXPECT_EQ(readStressMarks("нет", listVariants()).notation(), StressNotation::Capital);
}

// A generated book of about `bytes` with a stress written into every "замок".
std::string bookWithStresses(std::size_t bytes)
{
    const std::string plain = bench::generateRussianText(bytes, 7, 0.3);
    std::string capital;
    for (std::size_t at = 0; at < plain.size();) {
        const std::size_t next = plain.find("замок", at);
        if (next == std::string::npos) {
            capital.append(plain, at);
            break;
        }
        capital.append(plain, at, next - at);
        // Each "замок" found gets one of the two stresses, depending on its byte offset. For
        // example, an offset of 14 gives 14/7 = 2, which is even, so "зАмок"; an offset of 21
        // gives 3, which is odd, so "замОк". In UTF-8 the Cyrillic capital and lower-case letters
        // take two bytes each, so the replacement has the same length as the word it replaces.
        capital += (next / 7) % 2 ? "замОк" : "зАмок";
        at = next + std::string_view("замок").size();
    }
    return capital;
}

TEST(StressNotation, ABookRoundTripsInEveryNotation)
{
    // The count check makes sure the generated book really contains stressed words. Without it the
    // round trips could pass on an unstressed text.
    const std::string capital = bookWithStresses(200'000);
    ASSERT_GT(countStresses(capital), 10u);
    for (const StressNotation notation : {StressNotation::Plus, StressNotation::Acute}) {
        const std::string written = writeStressesAs(capital, notation);
        EXPECT_EQ(readStressMarks(written).text, capital);
        EXPECT_EQ(readStressMarks(written).count(), countStresses(capital));
        EXPECT_EQ(takeStressMarks(written).text, capital);
        EXPECT_EQ(writeStressesAs(readStressMarks(written).text, notation), written);
    }
}

// A text of megabytes handed over gives its memory back as it is read: what it reads is the same.
TEST(StressNotation, ALargeTextHandedOverReadsTheSame)
{
    const std::string capital = bookWithStresses(12'000'000);
    for (const StressNotation notation : {StressNotation::Plus, StressNotation::Acute}) {
        const std::string written = writeStressesAs(capital, notation);
        const ReadStressMarks taken = takeStressMarks(written);
        // EXPECT_TRUE is used rather than EXPECT_EQ because EXPECT_EQ would print both
        // multi-megabyte strings on a failure.
        EXPECT_TRUE(taken.text == capital);
        EXPECT_EQ(taken.count(), readStressMarks(written).count());
    }
}

TEST(StressNotation, EditsRewriteTheOpenTextInAnotherNotation)
{
    // The four stresses are: a "+" word, an acute word, a capital-form word, and "Атлас" as a list
    // variant. "ЗАМОК" and "C++" carry none. The count stays at four in every notation.
    const std::string text = "з+амок и за\u0301мок, замОк и ЗАМОК, C++ и Атлас";
    for (const StressNotation notation : {StressNotation::Capital, StressNotation::Plus, StressNotation::Acute}) {
        std::size_t stresses = 0;
        const TextEdits edits = stressEditsAs(text, notation, listVariants(), &stresses);
        const std::string expected = writeStressesAs(readStressMarks(text, listVariants()).text, notation, listVariants());
        EXPECT_EQ(applyEdits(text, edits), expected);
        EXPECT_EQ(stresses, 4u);
        // Only the changed words are edits.
        EXPECT_LE(edits.size(), 4u);
    }
    EXPECT_TRUE(stressEditsAs("нечего менять", StressNotation::Plus).empty());
}

TEST(StressNotation, NamesOfTheCommandLine)
{
    for (const StressNotation notation : {StressNotation::Capital, StressNotation::Plus, StressNotation::Acute})
        EXPECT_EQ(stressNotationFromName(stressNotationName(notation)), notation);
    // Names must match exactly: "Plus" with a capital P is not accepted, and an empty name is not
    // accepted either.
    EXPECT_FALSE(stressNotationFromName("Plus").has_value());
    EXPECT_FALSE(stressNotationFromName("").has_value());
}

TEST(StressedSpellings, TakesTheVariantsOfEveryEntryButNotTheKeys)
{
    // Spaces around keys and variants are trimmed. A second "=" separates variants just as a comma
    // does, so the замок line gives two variants. Keys, lines without "=" and lines with an empty
    // key add none, which leaves four.
    const StressedSpellings variants(Lines{" атлас = Атлас , атлАс ", "замок=зАмок=замОк", "слово", "=Пусто"});
    EXPECT_TRUE(variants.contains("Атлас"));
    EXPECT_TRUE(variants.contains("атлАс"));
    EXPECT_TRUE(variants.contains("замОк"));
    EXPECT_FALSE(variants.contains("атлас"));
    EXPECT_FALSE(variants.contains("Пусто"));
    EXPECT_FALSE(variants.contains("слово"));
    EXPECT_EQ(variants.size(), 4u);
}

} // namespace
} // namespace verbonik
