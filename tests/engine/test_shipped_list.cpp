// The homograph list that ships with the program follows the list's own rules.
#include "document/FileBytes.h"
#include "homographs/HomographList.h"
#include "review/Variants.h"
#include "text/CaseMapping.h"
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
    EXPECT_GE(list.lines.size(), 300u);
    EXPECT_EQ(list.sorted.size(), list.lines.size());  // no two entries alike

    for (const auto& line : list.lines) {
        SCOPED_TRACE(line);
        const std::vector<std::string> items = splitVariants(line);
        ASSERT_GE(items.size(), 3u);  // the key and at least two readings
        const std::string& key = items[0];
        EXPECT_EQ(toLowerUtf8(key), key);
        for (std::size_t i = 1; i < items.size(); ++i) {
            const std::string& variant = items[i];
            EXPECT_EQ(toLowerUtf8(variant), key);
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
