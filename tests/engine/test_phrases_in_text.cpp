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
    EXPECT_EQ(recordsNotFoundInDocument("Старый замок стоял. Сторож открывал ЗАМОК.\nЁлки у замка.\nа", records), 4u);
    EXPECT_EQ(recordsNotFoundIn(text, {}), 0u);
    EXPECT_EQ(recordsNotFoundIn("", {recordWith("замок")}), 1u);
    EXPECT_EQ(recordsNotFoundInDocument("", {recordWith("замок")}), 1u);
}

// Both look-ups, of the lower-cased text and of the document, give what looking each phrase
// up in the lower-cased text gives; returns that number.
std::size_t expectBothAgreeWithEachLookUp(const std::string& text, const std::vector<FoundRecord>& records)
{
    const std::string lower = lowerTextOf(text);
    std::size_t expected = 0;
    for (const auto& record : records)
        expected += lower.find(lowerTextOf(record.phrase)) == std::string::npos;
    EXPECT_EQ(recordsNotFoundIn(lower, records), expected);
    EXPECT_EQ(recordsNotFoundInDocument(text, records), expected);
    return expected;
}

TEST(PhrasesInText, AgreesWithLookingEachPhraseUp)
{
    // Phrases of a generated text, some of them altered, against a look-up of each one.
    std::mt19937 random(31);
    const std::vector<std::string> words = {"замок", "мука", "и", "стоял", "старый", "вИна", "ёж", "—", "«да»"};
    std::string text;
    for (int i = 0; i < 4000; ++i)
        text += words[random() % words.size()] + (random() % 9 == 0 ? "\n" : " ");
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
    EXPECT_GT(expectBothAgreeWithEachLookUp(text, records), 100u);
}

TEST(PhrasesInText, PhrasesAcrossThePiecesOfALongDocumentAreFound)
{
    // A document of several pieces of the look-up, in capitals and small letters, with ё,
    // characters of three and four bytes, and bytes that are no UTF-8; phrases taken around
    // each megabyte, some of them altered.
    std::mt19937 random(37);
    const std::vector<std::string> words = {"Замок", "МУКА", "ёж", "Ёлка", "\xE2\x80\x94", "\xF0\x9F\x98\x80",
                                            "\x80\xBF", "ВиНа", "старый", "\xD0"};
    std::string text;
    // Numbered, so a phrase stands in one place only.
    for (int n = 0; text.size() < (std::size_t{5} << 19); ++n)
        text += words[random() % words.size()] + std::to_string(n) + (random() % 9 == 0 ? "\n" : " ");
    std::vector<FoundRecord> records;
    for (std::size_t megabyte = 1; megabyte <= 2; ++megabyte)
        for (int i = 0; i < 40; ++i) {
            const std::size_t from = (megabyte << 20) - 220 + random() % 440;
            std::string phrase = text.substr(from, 3 + random() % 198);
            if (i % 4 == 1)  // a letter of it in another case
                phrase = lowerTextOf(phrase);
            if (i % 4 == 0)
                phrase += "щщ";
            records.push_back(recordWith(phrase));
        }
    EXPECT_GE(expectBothAgreeWithEachLookUp(text, records), 10u);
}

} // namespace
} // namespace verbonik
