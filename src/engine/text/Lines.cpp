/*
 * Splits text into lines at CR LF, LF or CR, and joins or rewrites lines. forEachLine is the only
 * scanner; splitLines copies its views into strings. joinLines and linesWithLineFeeds size the
 * result before appending to it.
 */
#include "text/Lines.h"

#include <algorithm>

namespace verbonik {

void forEachLine(std::string_view text, const std::function<void(std::string_view line)>& take)
{
    // The next line feed and the next carriage return are each looked for again only once
    // passed, so a file of one kind of line end never makes the other's search rescan it.
    const auto next = [&text](char c, std::size_t from) {
        const std::size_t at = text.find(c, from);
        return at == std::string_view::npos ? text.size() : at;
    };
    std::size_t start = 0;
    std::size_t lineFeed = next('\n', 0);
    std::size_t carriageReturn = next('\r', 0);
    while (true) {
        if (lineFeed < start)
            lineFeed = next('\n', start);
        if (carriageReturn < start)
            carriageReturn = next('\r', start);
        // The nearer of the two ends the line. When neither remains, the last unterminated line is
        // handed over after the loop.
        std::size_t end = std::min(lineFeed, carriageReturn);
        if (end == text.size())
            break;
        take(text.substr(start, end - start));
        // CR LF counts as one break: "a\r\nb" gives "a" and "b", with no empty line between them.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    // A trailing break leaves `start` at the text's end, so no empty last line is produced.
    if (start < text.size())
        take(text.substr(start));
}

Lines splitLines(std::string_view text)
{
    Lines lines;
    forEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::size_t linePieceEnd(std::string_view text, std::size_t start, std::size_t pieceBytes)
{
    // The search begins `pieceBytes` past `start`, clamped to the end: with start 0, pieceBytes
    // 100 and the next line feed at 130, the piece ends at 131.
    const std::size_t lineFeed = text.find('\n', std::min(text.size(), start + pieceBytes));
    return lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
}

std::string joinLines(const Lines& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

std::string linesWithLineFeeds(const Lines& lines, std::string_view prefix)
{
    std::size_t size = prefix.size();
    for (const std::string& line : lines)
        size += line.size() + 1;
    std::string bytes;
    bytes.reserve(size);
    bytes += prefix;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    std::size_t pos = text.find(from);
    // An empty `from` returns the text unchanged, because find would otherwise match at every
    // position.
    if (pos == std::string_view::npos || from.empty())
        return std::string(text);
    out.reserve(text.size());
    std::size_t start = 0;
    while (pos != std::string_view::npos) {
        out.append(text.substr(start, pos - start));
        out.append(to);
        // The search resumes after the replaced match, so matches never overlap and `to` is never
        // rescanned: "aaa" with "aa" replaced by "b" gives "ba".
        start = pos + from.size();
        pos = text.find(from, start);
    }
    out.append(text.substr(start));
    return out;
}

} // namespace verbonik
