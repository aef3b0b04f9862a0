#include "stress/StressedWord.h"

#include <gtest/gtest.h>

namespace verbonik {
namespace {

struct StressCase {
    const char* word;
    bool stressed;
};

TEST(StressedWord, InnerCapitalVowelIsAStressOnlyBesideLowerCase)
{
    const StressCase cases[] = {
        {"замок", false},   // no stress yet
        {"замОк", true},    // the review's notation
        {"зАмок", true},
        {"Вина", false},    // a sentence start
        {"ВИна", true},     // a sentence start with a stress after it
        {"ВИНА", false},    // capitals tell nothing
        {"кто-тО", true},   // hyphenated
        {"Кто-то", false},
        {"всё", false},     // "ё" is no capital
        {"вСё", false},     // a capital consonant is no stress
        {"МГУ", false},
        {"", false},
        {"\xff" "вИна", true}, // a stray byte is skipped
    };
    for (const StressCase& c : cases)
        EXPECT_EQ(hasInnerCapitalStress(c.word), c.stressed) << c.word;
}

TEST(StressedWord, AWordWrittenAsAVariantCarriesItsStress)
{
    const std::vector<std::string> variants{"Атлас", "атлАс"};
    EXPECT_TRUE(carriesStress("Атлас", variants));
    EXPECT_TRUE(carriesStress("атлАс", variants));
    EXPECT_FALSE(carriesStress("атлас", variants));
    EXPECT_FALSE(carriesStress("АТЛАС", variants));
    EXPECT_FALSE(carriesStress("Атлас", {}));
}

} // namespace
} // namespace verbonik
