#include "text/CaseMapping.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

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
