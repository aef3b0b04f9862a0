/*
 * Checks how a homograph list is parsed from its file bytes. Windows-1251 and UTF-8 with a
 * byte-order mark give the same entries. Lines break on CRLF, LF or a lone CR. A sorted copy
 * orders entries ignoring case and keeps only the first of lines that are equal ignoring case.
 * Lookup returns the first line whose trimmed text before "=" matches a key, ignoring case.
 */
#include "homographs/HomographList.h"
#include "text/Encodings.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace verbonik;

namespace {
// Mixes CRLF, LF and a lone CR with an empty line, which gives six lines, one of them without "=".
const std::string ListText = "замок=зАмок,замОк\r\nмука=мУка,мукА\nатлас=Атлас,атлАс\rбез равенства\n\nЗамок=зАмок";
}

TEST(HomographList, Windows1251AndUtf8WithMarkGiveTheSameEntries)
{
    const HomographList fromAnsi = parseHomographList(utf8ToWindows1251(ListText));
    // The three bytes are the UTF-8 byte-order mark.
    const HomographList fromUtf8 = parseHomographList("\xEF\xBB\xBF" + ListText);
    EXPECT_EQ(fromAnsi.lines, fromUtf8.lines);
    EXPECT_EQ(fromAnsi.sorted, fromUtf8.sorted);
    ASSERT_EQ(fromUtf8.lines.size(), 6u);
    EXPECT_EQ(fromUtf8.lines[0], "замок=зАмок,замОк");  // the mark is not part of the first entry
    EXPECT_EQ(fromUtf8.lines[4], "");
}

TEST(HomographList, MarkAnywhereMeansUtf8)
{
    // A mark after the first line still makes the text UTF-8, but it is kept as part of that line.
    const HomographList list = parseHomographList("мука=мУка\n\xEF\xBB\xBF" "замок=зАмок");
    EXPECT_EQ(list.lines, (Lines{"мука=мУка", "\xEF\xBB\xBF" "замок=зАмок"}));
}

TEST(HomographList, SortsIgnoringCaseAndDropsCaseDuplicates)
{
    const HomographList list = parseHomographList("\xEF\xBB\xBF" + ListText);
    // "Замок=зАмок" equals no other line ignoring case; "замок=зАмок,замОк" differs from it.
    EXPECT_EQ(list.sorted, (Lines{"", "атлас=Атлас,атлАс", "без равенства", "Замок=зАмок",
                                  "замок=зАмок,замОк", "мука=мУка,мукА"}));
    // The first two lines differ only in the case of "Ё"/"ё", so the sorted copy keeps the first
    // of them.
    const HomographList twins = parseHomographList("\xEF\xBB\xBF" "Ёлка=ёлка\nёлка=ёлка\nель=ель");
    EXPECT_EQ(twins.lines.size(), 3u);
    ASSERT_EQ(twins.sorted.size(), 2u);  // the first of the twins stays
    EXPECT_NE(std::find(twins.sorted.begin(), twins.sorted.end(), "Ёлка=ёлка"), twins.sorted.end());
    EXPECT_NE(std::find(twins.sorted.begin(), twins.sorted.end(), "ель=ель"), twins.sorted.end());
}

TEST(HomographList, FindsTheFirstLineByKeyIgnoringCase)
{
    // Spaces around the key are trimmed, and the first matching line wins over the later
    // "замок=замОк".
    const HomographList list = parseHomographList("\xEF\xBB\xBF" " Замок = зАмок\nзамок=замОк\nбез равенства");
    ASSERT_NE(findHomographLine(list.lines, "замок"), nullptr);
    EXPECT_EQ(*findHomographLine(list.lines, "замок"), " Замок = зАмок");
    EXPECT_EQ(*findHomographLine(list.lines, "ЗАМОК"), " Замок = зАмок");
    EXPECT_EQ(findHomographLine(list.lines, "без равенства"), nullptr);  // a line without "=" has no key
    EXPECT_EQ(findHomographLine(list.lines, ""), nullptr);
    EXPECT_EQ(homographKey(" Замок = зАмок"), "Замок");
    // The key ends at the first "=".
    EXPECT_EQ(homographKey("a=b=c"), "a");
}
