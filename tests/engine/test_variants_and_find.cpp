/*
 * Checks two text helpers against tables of cases. splitVariants breaks a homograph line into its
 * spellings. findInText looks for a needle in a Russian sentence by character position, forward or
 * backward.
 */
#include "document/FindText.h"
#include "review/Variants.h"

#include <gtest/gtest.h>

using namespace verbonik;

using Items = std::vector<std::string>;

TEST(Variants, SplitAtCommasAndEqualSigns)
{
    struct Case {
        const char* line;
        Items items;
    };
    const Case cases[] = {
        {"замок=зАмок,замОк", {"замок", "зАмок", "замОк"}},
        {" замок = зАмок , замОк ", {"замок", "зАмок", "замОк"}},
        {"мука=мУка", {"мука", "мУка"}},
        {"мука=", {"мука"}},
        {"мука==,,мУка", {"мука", "мУка"}},  // a run of separators counts as one
        {"a=b=c", {"a", "b", "c"}},
        {"", {}},
        {"\tатлас\t=Атлас", {"атлас", "Атлас"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitVariants(c.line), c.items) << c.line;
}

TEST(FindText, FindsByCharacterPositions)
{
    const std::string text = "Замок. Старый замок. замок";
    struct Case {
        const char* needle;
        long start;
        bool down;
        std::size_t hit;
    };
    // Positions are one-based characters, and 0 means no hit. A forward search includes its start:
    // 15 from 15, 22 from 16. A backward match must end by the start: 22 from 26, but 15 from 25.
    // Case counts, so "замок" never matches "Замок" at 1.
    const Case cases[] = {
        {"замок", 1, true, 15},  {"замок", 0, true, 15},   {"замок", 15, true, 15},
        {"замок", 16, true, 22}, {"замок", 23, true, 0},   {"Замок", 1, true, 1},
        {"замок", 26, true, 0},  {"замок", 100, false, 22}, {"замок", 26, false, 22},
        {"замок", 25, false, 15}, {"замок", 4, false, 0},  {"", 1, true, 0},
        {"нет", 1, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findInText(text, c.needle, c.start, c.down), c.hit) << c.needle << " " << c.start;
}

