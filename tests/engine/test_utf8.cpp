#include "text/CaseMapping.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <random>

using namespace verbonik;

TEST(Utf8, CountsCodePointsNotBytes)
{
    EXPECT_EQ(codePointCount(""), 0u);
    EXPECT_EQ(codePointCount("abc"), 3u);
    EXPECT_EQ(codePointCount("Ёж"), 2u);
    EXPECT_EQ(codePointCount("\xEF\xBB\xBF" "да"), 3u);  // the mark is a character
    EXPECT_EQ(codePointCount("a😀"), 2u);
}

TEST(Utf8, PositionsAndCopiesByCodePoints)
{
    const std::string text = "зАмок и lock";
    EXPECT_EQ(byteOffsetOfCodePoint(text, 0), 0u);
    EXPECT_EQ(byteOffsetOfCodePoint(text, 2), 4u);
    EXPECT_EQ(byteOffsetOfCodePoint(text, 6), 11u);
    EXPECT_EQ(byteOffsetOfCodePoint(text, 100), text.size());
    EXPECT_EQ(copyCodePoints(text, 1, 3), "Амо");
    EXPECT_EQ(copyCodePoints(text, 8, 50), "lock");
    EXPECT_EQ(copyCodePoints(text, 50, 5), "");
}

TEST(Utf8, ValidatesAndSanitizes)
{
    EXPECT_TRUE(isValidUtf8("Привет"));
    EXPECT_FALSE(isValidUtf8("\xCF\xF0\xE8"));       // Windows-1251 "При"
    EXPECT_FALSE(isValidUtf8("\xD0"));               // cut character
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));           // overlong form
    EXPECT_EQ(sanitizeUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(sanitizeUtf8("ok"), "ok");
}

TEST(CaseMapping, MapsOneCodePointToOne)
{
    struct Case {
        const char* input;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"зАмОк", "замок", "ЗАМОК"},
        {"ЁЛКА ёлка", "ёлка ёлка", "ЁЛКА ЁЛКА"},
        {"Mixed Латиница 123", "mixed латиница 123", "MIXED ЛАТИНИЦА 123"},
        {"Straße", "straße", "STRAßE"},  // ß has no one-to-one capital: kept
        {"ÀÉ ΣΑ", "àé σα", "ÀÉ ΣΑ"},
        {"Ⱥb", "ⱥb", "ȺB"},  // two bytes become three and back
        {"— «Ⅻ» Ａ… ⱥ", "— «ⅻ» ａ… ⱥ", "— «Ⅻ» Ａ… Ⱥ"},  // three bytes stay three, or become two
        {"ẞ", "ß", "ẞ"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toLowerUtf8(c.input), c.lower) << c.input;
        EXPECT_EQ(toUpperUtf8(c.input), c.upper) << c.input;
        EXPECT_EQ(codePointCount(toLowerUtf8(c.input)), codePointCount(c.input));
    }
    EXPECT_EQ(toLowerUtf8("A\xFF" "B"), "a\xFF" "b");  // stray bytes pass through
    // Where the mapping would change a character's length, the layout-keeping form keeps it.
    EXPECT_EQ(toLowerKeepingLayout("ẞ Ⅻ Ⱥ Я"), "ẞ ⅻ Ⱥ я");
}

namespace {

// The mapping character by character, as the library gives it.
std::string mappedOneByOne(const std::string& text, UChar32 (*map)(UChar32), bool keepLayout)
{
    std::string out;
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        const UChar32 mapped = c < 0 ? c : map(c);
        if (c < 0 || (keepLayout && U8_LENGTH(mapped) != i - start))
            out.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        else
            appendCodePoint(out, static_cast<char32_t>(mapped));
    }
    return out;
}

} // namespace

// Long runs of lower-case Russian are passed over in blocks; whatever stands in or next to a
// block, the result is the character-by-character mapping.
TEST(CaseMapping, BlocksGiveTheCharacterByCharacterResult)
{
    const std::vector<std::string> pieces = {"о", "к", "а", "я", "ё", "р", "п", " ", ".", "x", "Я", "Ё", "Ѐ", "Р",
                                             "Z", "Ѡ", "ѡ", "«", "—", "…", "Ⅻ", "ⅻ", "µ", "Ⱥ", "ẞ", "\xD0", "\xD1", "\x80", "\xFF",
                                             "\xE2\x80", "😀"};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            // Mostly plain lower-case letters, so whole blocks of them occur.
            const std::size_t piece = random() % 3 == 0 ? random() % pieces.size() : random() % 8;
            text += pieces[piece];
        }
        ASSERT_EQ(toLowerUtf8(text), mappedOneByOne(text, u_tolower, false)) << text;
        ASSERT_EQ(toLowerKeepingLayout(text), mappedOneByOne(text, u_tolower, true)) << text;
        ASSERT_EQ(toUpperUtf8(text), mappedOneByOne(text, u_toupper, false)) << text;
        const auto yoAsYe = [](UChar32 c) -> UChar32 { return u_tolower(c) == U'ё' ? U'е' : u_tolower(c); };
        ASSERT_EQ(toLowerWithYoAsYe(text), mappedOneByOne(text, yoAsYe, true)) << text;
    }
}

TEST(Utf8, CodePointsAroundAPlace)
{
    const std::string text = "aж—";  // one, two and three bytes
    EXPECT_EQ(codePointAt(text, 0), 'a');
    EXPECT_EQ(codePointAt(text, 1), 0x436);
    EXPECT_EQ(codePointAt(text, 3), 0x2014);
    EXPECT_LT(codePointAt(text, 2), 0);  // inside a character
    EXPECT_LT(codePointAt(text, text.size()), 0);
    EXPECT_EQ(codePointBefore(text, 1), 'a');
    EXPECT_EQ(codePointBefore(text, 3), 0x436);
    EXPECT_EQ(codePointBefore(text, text.size()), 0x2014);
    EXPECT_LT(codePointBefore(text, 0), 0);
    EXPECT_LT(codePointBefore(text, 2), 0);             // ends inside "ж"
    EXPECT_LT(codePointBefore("a\x80", 2), 0);          // a stray continuation byte
    EXPECT_LT(codePointBefore("\x80\x80\x80\x80", 4), 0);
}
