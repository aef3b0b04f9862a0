/*
 * Tests the step that cuts lines longer than 1024 code points at clause delimiters. Each piece
 * must stay valid UTF-8, and the pieces must join back to the input. Lines with no allowed cut
 * must stay whole, and the exact cut byte is pinned down. PrepareText, prepareTextLines and
 * prepareTextJoined are each checked against prepareLiterally, a slow word-by-word oracle, on
 * random lines.
 */
#include "text/PrepareText.h"
#include "text/Utf8.h"
#include "text/Words.h"

#include <gtest/gtest.h>

#include <random>

using namespace verbonik;

namespace {

// The cutting rule spelled out word by word, as the oracle for the one-pass version.
Lines prepareLiterally(const Lines& lines, bool splitAtFullStops)
{
    // The full set also counts full stops, so a line separated only by ". " can be cut only when
    // splitAtFullStops is true.
    const DelimiterSet& split = splitAtFullStops ? clauseFullDelimiters() : clauseShortDelimiters();
    Lines out;
    for (std::string line : lines) {
        // Word positions are 1-based byte offsets, with 0 meaning there is no further word. The
        // scan stops at the first word that starts past byte 1024, so a piece is usually longer
        // than 1024 bytes.
        while (codePointCount(line) > 1024) {
            std::size_t position = 0;
            for (std::size_t n = 1;; ++n) {
                position = nthWord(line, n, split).position;
                if (position == 0 || position > 1024)
                    break;
            }
            // No word starts past byte 1024, so the rest cannot be cut and is pushed whole below.
            if (position == 0)
                break;
            // The piece keeps the whole first character of the next word. For example, a word at
            // byte 1202 starting with the two-byte "ж" gives end = 1201 + 2 = 1203.
            const std::size_t end = position - 1 + utf8CharLength(static_cast<unsigned char>(line[position - 1]));
            out.push_back(line.substr(0, end));
            // The remainder starts inside that next word and is cut again while it still exceeds
            // 1024 code points.
            line = line.substr(end);
        }
        out.push_back(line);
    }
    return out;
}

// A line of `chars` Russian letters with ", " after every `every` letters (0: never).
std::string russianLine(std::size_t chars, std::size_t every, const std::string& separator = ", ")
{
    std::string line;
    const std::string letters = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    std::size_t written = 0;
    // The letters cycle through all 33 of the alphabet, and written counts code points, so each
    // call yields exactly `chars` of them.
    for (std::size_t i = 0; written < chars; ++i) {
        line += copyCodePoints(letters, i % 33, 1);
        ++written;
        // A separator is added only if it fits, so russianLine(1024, 40) is exactly 1024 code
        // points.
        if (every != 0 && (i + 1) % every == 0 && written + separator.size() <= chars) {
            line += separator;
            written += separator.size();
        }
    }
    return line;
}

} // namespace

TEST(PrepareText, CutsLongLinesAtClauseEndsWithoutBreakingCharacters)
{
    const std::string line = russianLine(3000, 40);
    const Lines prepared = PrepareText({line}, true);
    ASSERT_GT(prepared.size(), 1u);
    std::string joined;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        joined += prepared[i];
        EXPECT_TRUE(isValidUtf8(prepared[i])) << i;
        if (i + 1 < prepared.size()) {
            // The cut lands after a clause separator, so every piece but the last ends with ", ".
            EXPECT_EQ(prepared[i].substr(prepared[i].size() - 2), ", ") << i;
            // The cut falls at the first clause start past byte 1024, so every piece except the
            // last is longer than that.
            EXPECT_GT(prepared[i].size(), 1024u) << i;
        }
    }
    EXPECT_LE(codePointCount(prepared.back()), 1024u);
    EXPECT_EQ(joined, line);  // nothing lost, nothing added
}

TEST(PrepareText, KeepsLinesWholeWhenTheyMayNotBeCut)
{
    struct Case {
        std::string name;
        std::string line;
        bool splitAtFullStops;
    };
    // These cases cover no delimiter, delimiters outside the chosen set, a line not over the
    // limit, and delimiters only within the first 800 bytes, where 400 two-byte letters end.
    const Case cases[] = {
        {"no clause end", russianLine(3000, 0), true},
        {"full stops only, short set", russianLine(3000, 40, ". "), false},
        {"exactly 1024 characters", russianLine(1024, 40), true},
        {"clause ends only before byte 1024", russianLine(400, 40) + russianLine(2600, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrepareText({c.line}, c.splitAtFullStops), Lines{c.line});
    }
    // The same ". " line is cut with the full set, so the case above stays whole only because of
    // the delimiter set.
    EXPECT_GT(PrepareText({russianLine(3000, 40, ". ")}, true).size(), 1u);
}

TEST(PrepareText, PieceEndsWithTheWholeFirstCharacterOfTheNextClause)
{
    // "слово,слово": the clause starts right at a two-byte letter after the comma.
    std::string line = russianLine(600, 0) + ",жук" + russianLine(1000, 0);
    // The 600 letters take 1200 bytes and the comma is byte 1201, so "ж" starts at byte 1202 and
    // is the first word past byte 1024.
    const Lines prepared = PrepareText({line}, true);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[0], russianLine(600, 0) + ",ж");
    EXPECT_EQ(prepared[1], "ук" + russianLine(1000, 0));
}

TEST(PrepareText, MatchesTheWordByWordRuleOnGeneratedLines)
{
    // A fixed seed keeps the generated lines the same on every run.
    std::mt19937 random(20261216);
    const std::string pieces[] = {"слово", "word", ", ", ". ", "; ", ",", " ", "ё", "—", "x"};
    Lines lines;
    for (int i = 0; i < 60; ++i) {
        std::string line;
        // Lines reach almost 9000 bytes and mix ASCII, two-byte letters and the three-byte dash,
        // so cuts must respect every character width.
        const std::size_t length = random() % 9000;
        while (line.size() < length)
            line += pieces[random() % std::size(pieces)];
        lines.push_back(line);
    }
    EXPECT_EQ(PrepareText(lines, true), prepareLiterally(lines, true));
    EXPECT_EQ(PrepareText(lines, false), prepareLiterally(lines, false));
    // Made straight from the whole text, whatever its line ends, the lines are the same.
    const char* ends[] = {"\n", "\r\n", "\r"};
    std::string text;
    for (const auto& line : lines)
        text += line + ends[random() % std::size(ends)];
    EXPECT_EQ(prepareTextLines(text, true), prepareLiterally(lines, true));
    EXPECT_EQ(prepareTextLines(text, false), prepareLiterally(lines, false));
    // And joined into one text they are those lines joined.
    EXPECT_EQ(prepareTextJoined(text, true), joinLines(prepareLiterally(lines, true)));
    EXPECT_EQ(prepareTextJoined(text, false), joinLines(prepareLiterally(lines, false)));
}
