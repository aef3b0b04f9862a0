#include "text/Encodings.h"
#include "text/Windows1251Losses.h"

#include <gtest/gtest.h>

using namespace verbonik;

TEST(Windows1251Losses, NamesWhatTheCodePageCannotWriteWithItsLine)
{
    struct Case {
        const char* text;
        std::size_t count;
        std::vector<LostCharacter> first;
    };
    const Case cases[] = {
        // Russian letters, ё, typographic quotes, dashes, № and the euro sign all have codes.
        {"Ёлка «да» — нет, № 5, 10 €.\nжёлтый", 0, {}},
        {"caf\xC3\xA9\nи ещё caf\xC3\xA9", 2, {{"\xC3\xA9", 1}, {"\xC3\xA9", 2}}},
        // A combining accent and a character beyond the Basic Multilingual Plane.
        {"за\xCC\x81мок\n\n\xF0\x9F\x98\x80", 2, {{"\xCC\x81", 1}, {"\xF0\x9F\x98\x80", 3}}},
        // The byte-order mark is left out on purpose, not lost; one inside the text is lost.
        {"\xEF\xBB\xBFмир \xEF\xBB\xBF", 1, {{"\xEF\xBB\xBF", 1}}},
    };
    for (const Case& c : cases) {
        const Windows1251Losses losses = findWindows1251Losses(c.text, 5);
        EXPECT_EQ(losses.count, c.count) << c.text;
        ASSERT_EQ(losses.first.size(), c.first.size()) << c.text;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(losses.first[i].character, c.first[i].character) << c.text;
            EXPECT_EQ(losses.first[i].line, c.first[i].line) << c.text;
        }
    }
}

TEST(Windows1251Losses, AgreesWithTheConverterAndKeepsOnlyTheFirstFew)
{
    // What the count calls writable survives a round trip through the code page.
    std::string text;
    for (char32_t c = 0x20; c < 0x2200; ++c)
        if (c < 0xD800 || c > 0xDFFF) {
            std::string one;
            if (c < 0x80)
                one = std::string(1, static_cast<char>(c));
            else if (c < 0x800)
                one = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            else
                one = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (c & 0x3F))};
            const bool writable = findWindows1251Losses(one, 1).count == 0;
            EXPECT_EQ(writable, windows1251ToUtf8(utf8ToWindows1251(one)) == one) << static_cast<unsigned>(c);
            text += one;
        }
    const Windows1251Losses losses = findWindows1251Losses(text, 3);
    EXPECT_GT(losses.count, 3u);
    EXPECT_EQ(losses.first.size(), 3u);
}
