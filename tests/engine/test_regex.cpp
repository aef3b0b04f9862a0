#include "Error.h"
#include "text/Regex.h"

#include <gtest/gtest.h>

using namespace verbonik;

TEST(Regex, ReplacesShortestMatchesAndCountsThem)
{
    const Regex tag("<.*?>");
    int count = -1;
    EXPECT_EQ(tag.replaceAll("    <p>Второй <emphasis>абзац</emphasis>.</p>", "", &count), "    Второй абзац.");
    EXPECT_EQ(count, 4);
    EXPECT_EQ(tag.replaceAll("без тегов", "", &count), "без тегов");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Regex("ж").replaceAll("жжж", "$1"), "$1$1$1");  // the replacement is literal
}

TEST(Regex, MatchesCaselessRussianAndRejectsBadPatterns)
{
    EXPECT_TRUE(Regex("замок", true).matches("Старый ЗАМОК"));
    EXPECT_FALSE(Regex("замок").matches("Старый ЗАМОК"));
    EXPECT_THROW(Regex("(незакрыто"), Error);
}

TEST(Regex, DeepBacktrackingFindsWhatTheInterpreterFinds)
{
    // Each repetition of the group leaves a frame to come back to: machine code runs out of
    // its small stack long before the end of this subject, and the match is still found.
    const std::string subject(200000, 'a');
    const auto matches = Regex("(a|b)*c|(a|b)*$").allMatches(subject);
    ASSERT_FALSE(matches.empty());
    EXPECT_EQ(matches.front(), std::make_pair(std::size_t{0}, subject.size()));
}
