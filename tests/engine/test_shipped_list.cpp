// The homograph list that ships with the program follows the list's own rules.
#include "document/FileBytes.h"
#include "homographs/HomographList.h"
#include "review/Variants.h"
#include "text/CaseMapping.h"
#include "text/Lines.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

using namespace verbonik;

namespace {

bool isRussianVowel(const std::string& letter)
{
    static const std::string vowels = "аеёиоуыэюя";
    return letter.size() == 2 && vowels.find(letter) != std::string::npos;
}

} // namespace

TEST(ShippedList, EveryVariantIsItsKeyWithOneStressedVowel)
{
    const std::string bytes = readFileBytes(VERBONIK_DATA_DIR "/Homographs.hmg");
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const HomographList list = parseHomographList(bytes);
    EXPECT_GE(list.lines.size(), 600u);
    EXPECT_EQ(list.sorted.size(), list.lines.size());  // no two entries alike

    for (const auto& line : list.lines) {
        SCOPED_TRACE(line);
        const std::vector<std::string> items = splitVariants(line);
        ASSERT_GE(items.size(), 3u);  // the key and at least two readings
        const std::string& key = items[0];
        EXPECT_EQ(toLowerUtf8(key), key);
        EXPECT_EQ(key.find("ё"), std::string::npos);  // texts without ё are what the list serves
        for (std::size_t i = 1; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j)
                EXPECT_NE(items[i], items[j]);  // every reading differs
        for (std::size_t i = 1; i < items.size(); ++i) {
            const std::string& variant = items[i];
            // "звЁзды" is a reading of "звезды": a variant may write the ё the key leaves out.
            EXPECT_EQ(replaceAll(toLowerUtf8(variant), "ё", "е"), key);
            int capitals = 0;
            for (std::size_t at = 0; at < variant.size(); at += utf8CharLength(variant[at])) {
                const std::string letter = variant.substr(at, utf8CharLength(variant[at]));
                if (toLowerUtf8(letter) != letter) {
                    ++capitals;
                    EXPECT_TRUE(isRussianVowel(toLowerUtf8(letter))) << variant;
                }
            }
            EXPECT_EQ(capitals, 1) << variant;
        }
    }
}
