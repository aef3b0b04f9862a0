#include "text/PrepareText.h"

#include "text/Delimiters.h"
#include "text/LargeBuffer.h"
#include "text/Utf8.h"

#include <string_view>

namespace verbonik {
namespace {

// 0-based byte offset of the first clause that starts at byte position 1025 (1-based) or
// later, or npos. A clause starts where a non-split byte follows a split byte.
std::size_t firstClauseBeyondLimit(std::string_view line, const DelimiterSet& split)
{
    for (std::size_t i = MaxPreparedLineChars; i < line.size(); ++i)
        if (!split.contains(line[i]) && split.contains(line[i - 1]))
            return i;
    return std::string_view::npos;
}

// Hands the pieces of one line to `take`.
template <typename Take>
void prepareLine(std::string_view rest, const DelimiterSet& split, Take&& take)
{
    std::size_t chars = codePointCount(rest);
    while (chars > MaxPreparedLineChars) {
        const std::size_t clause = firstClauseBeyondLimit(rest, split);
        if (clause == std::string_view::npos)
            break;
        // The piece keeps the clause's whole first character.
        const std::size_t cut =
            std::min(rest.size(), clause + utf8CharLength(static_cast<unsigned char>(rest[clause])));
        const std::string_view piece = rest.substr(0, cut);
        take(piece);
        chars -= codePointCount(piece);
        rest.remove_prefix(cut);
    }
    take(rest);
}

const DelimiterSet& clauseEnds(bool splitAtFullStops)
{
    return splitAtFullStops ? clauseFullDelimiters() : clauseShortDelimiters();
}

} // namespace

Lines PrepareText(Lines lines, bool splitAtFullStops)
{
    const DelimiterSet& split = clauseEnds(splitAtFullStops);
    Lines prepared;
    prepared.reserve(lines.size());
    for (auto& line : lines) {
        // A line kept whole moves over as it is.
        if (line.size() <= MaxPreparedLineChars || codePointCount(line) <= MaxPreparedLineChars)
            prepared.push_back(std::move(line));
        else
            prepareLine(line, split, [&prepared](std::string_view piece) { prepared.emplace_back(piece); });
    }
    return prepared;
}

Lines prepareTextLines(std::string_view text, bool splitAtFullStops)
{
    const DelimiterSet& split = clauseEnds(splitAtFullStops);
    Lines prepared;
    forEachLine(text, [&](std::string_view line) {
        prepareLine(line, split, [&prepared](std::string_view piece) { prepared.emplace_back(piece); });
    });
    return prepared;
}

std::string prepareTextJoined(std::string_view text, bool splitAtFullStops)
{
    const DelimiterSet& split = clauseEnds(splitAtFullStops);
    std::string joined;
    // A cut adds one line feed per 1024 characters at most.
    reserveLarge(joined, text.size() + text.size() / MaxPreparedLineChars + 1);
    bool first = true;
    const auto take = [&](std::string_view piece) {
        if (!first)
            joined += '\n';
        first = false;
        joined.append(piece);
    };
    forEachLine(text, [&](std::string_view line) { prepareLine(line, split, take); });
    return joined;
}

} // namespace verbonik
