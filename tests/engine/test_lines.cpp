#include "text/Lines.h"

#include <gtest/gtest.h>

namespace verbonik {
namespace {

TEST(Lines, PiecesEndJustAfterALineFeedOrAtTheEnd)
{
    const std::string text = "один\nдва\n\nтри";
    const struct {
        std::size_t start;
        std::size_t pieceBytes;
        std::size_t end;
    } cases[] = {
        {0, 1, 9},                // "один\n" (eight bytes and its line feed)
        {0, 8, 9},                // the line feed itself at the bound
        {0, 9, 16},               // past it, the next one
        {9, 1, 16},               // "два\n"
        {16, 0, 17},              // an empty line
        {17, 1, text.size()},     // the last line has no line feed
        {0, 1000, text.size()},   // a bound past the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(linePieceEnd(text, c.start, c.pieceBytes), c.end) << c.start << " " << c.pieceBytes;
    // Cut from the start, the pieces are the text.
    std::string joined;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = linePieceEnd(text, at, 2);
        joined += text.substr(at, end - at);
        at = end;
    }
    EXPECT_EQ(joined, text);
}

} // namespace
} // namespace verbonik
