#include "review/PhrasesInText.h"
#include "review/Replacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace verbonik {
namespace {

FoundRecord recordWith(const std::string& phrase)
{
    return {std::nullopt, "замок", "0", phrase, std::nullopt};
}

TEST(PhrasesInText, CountsTheRecordsWhosePhraseTheTextLacks)
{
    const std::string text = lowerTextOf("Старый замок стоял. Сторож открывал ЗАМОК.\nЁлки у замка.\nа");
    const std::vector<FoundRecord> records = {
        recordWith("Старый замок стоял."),     // as written
        recordWith("старый зАмок стоял."),     // in another letter case
        recordWith("открывал ЗАМОК."),
        recordWith("Елки у замка."),           // ё read as е
        recordWith("Новый замок стоял."),      // not in the text
        recordWith("Новый замок стоял."),      // counted once per record
        recordWith(""),                        // no phrase
        recordWith("а"),                       // shorter than the looked-up prefix
        recordWith("щ"),
    };
    EXPECT_EQ(recordsNotFoundIn(text, records), 4u);
    EXPECT_EQ(recordsNotFoundIn(text, {}), 0u);
    EXPECT_EQ(recordsNotFoundIn("", {recordWith("замок")}), 1u);
}

TEST(PhrasesInText, AgreesWithLookingEachPhraseUp)
{
    // Phrases of a generated text, some of them altered, against a look-up of each one.
    std::mt19937 random(31);
    const std::vector<std::string> words = {"замок", "мука", "и", "стоял", "старый", "вИна", "ёж", "—", "«да»"};
    std::string text;
    for (int i = 0; i < 4000; ++i)
        text += words[random() % words.size()] + (random() % 9 == 0 ? "\n" : " ");
    const std::string lower = lowerTextOf(text);
    std::vector<FoundRecord> records;
    for (int i = 0; i < 500; ++i) {
        const std::size_t from = random() % (text.size() - 60);
        std::string phrase = text.substr(from, 10 + random() % 40);
        while (!phrase.empty() && (static_cast<unsigned char>(phrase.back()) & 0xC0) == 0x80)
            phrase.pop_back();
        while (!phrase.empty() && (static_cast<unsigned char>(phrase.front()) & 0xC0) == 0x80)
            phrase.erase(0, 1);
        if (i % 3 == 0)
            phrase += "щщ";
        records.push_back(recordWith(phrase));
    }
    std::size_t expected = 0;
    for (const auto& record : records)
        expected += lower.find(lowerTextOf(record.phrase)) == std::string::npos;
    EXPECT_GT(expected, 100u);
    EXPECT_EQ(recordsNotFoundIn(lower, records), expected);
}

} // namespace
} // namespace verbonik
