/*
 * Prepares raw FB2 lines for conversion line by line. joinBrokenTags merges lines so that no tag
 * is split across them. bodyStartIn and isNotesBodyStart locate the body start tags.
 * splitCrowdedLine cuts a line holding several blocks before each block tag. Tags are matched as
 * plain substrings, case-sensitive except in bodyStartIn.
 */
#include "document/Fb2Lines.h"

#include "text/AsciiCase.h"
#include "text/Trim.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace verbonik {
namespace {

// A "<" after the last ">" of the line.
bool hasOpenTag(std::string_view line)
{
    const std::size_t open = line.rfind('<');
    if (open == std::string_view::npos)
        return false;
    const std::size_t close = line.rfind('>');
    // The last tag is still open when there is no ">" at all, or the last ">" comes before the
    // last "<". "a < b > c" counts as closed, "a > b < c" as open.
    return close == std::string_view::npos || close < open;
}

// Tags that start a block of their own in a pretty-printed book.
constexpr std::array<std::string_view, 22> BlockTags = {
    "<p>",        "<p ",       "<v>",        "<v ",           "<title>",   "<title ",    "<subtitle",  "<stanza",
    "<poem",      "<epigraph", "</epigraph>", "<cite",         "</cite>",   "<empty-line", "<section",  "</section>",
    "<body",      "</body>",   "<binary",    "<text-author", "<image",    "</poem>"};

// Blocks that carry text of their own; two of them on a line run together.
constexpr std::array<std::string_view, 6> TextBlocks = {"<p>", "<p ", "<v>", "<v ", "<subtitle", "<text-author"};

std::size_t countOf(std::string_view line, std::string_view tag)
{
    std::size_t count = 0;
    // Matches never overlap, because the search resumes after the end of each one.
    for (std::size_t at = line.find(tag); at != std::string_view::npos; at = line.find(tag, at + tag.size()))
        ++count;
    return count;
}

bool isCrowded(std::string_view line)
{
    std::size_t textBlocks = 0;
    for (const std::string_view tag : TextBlocks)
        textBlocks += countOf(line, tag);
    // Two text blocks on one line, as in "<p>a</p><p>b</p>", make it crowded.
    if (textBlocks >= 2)
        return true;
    // Pictures and a body (notes) after text on the same line.
    const std::string_view trimmed = trimControlAndSpace(line);
    for (const std::string_view tag : {std::string_view("<binary"), std::string_view("<body")}) {
        const std::size_t at = trimmed.find(tag);
        // Only a tag after the first non-blank character counts; a line that begins with "<body"
        // or "<binary" is not crowded by it.
        if (at != std::string_view::npos && at > 0)
            return true;
    }
    return false;
}

} // namespace

Lines joinBrokenTags(Lines lines)
{
    Lines joined;
    joined.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = std::move(lines[i]);
        // Joining goes on until the last tag closes or the lines run out, so the final line may
        // stay open.
        while (hasOpenTag(line) && i + 1 < lines.size()) {
            line += ' ';
            line += lines[++i];
        }
        joined.push_back(std::move(line));
    }
    return joined;
}

std::size_t bodyStartIn(std::string_view line)
{
    for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
        // At least six characters must remain so that line[at + 5] exists. "<bodyx" is rejected,
        // "<BODY " is accepted.
        if (line.size() - at < 6 || !equalIgnoringAsciiCase(line.substr(at, 5), "<body"))
            continue;
        const char next = line[at + 5];
        if (next == '>' || std::isspace(static_cast<unsigned char>(next)))
            return at;
    }
    return std::string_view::npos;
}

bool isNotesBodyStart(std::string_view trimmedLine)
{
    // The line must start with the tag, and its first ">" must be its last character, so nothing
    // follows the tag.
    if (bodyStartIn(trimmedLine) != 0 || trimmedLine.back() != '>' ||
        trimmedLine.find('>') != trimmedLine.size() - 1)
        return false;
    return trimmedLine.find("name=\"notes\"") != std::string_view::npos ||
           trimmedLine.find("name='notes'") != std::string_view::npos;
}

Lines splitCrowdedLine(std::string_view line)
{
    if (!isCrowded(line))
        return {std::string(line)};
    // The cut points: every block tag but one at the start of the line.
    std::vector<std::size_t> cuts;
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
        // A tag at the first non-blank character makes no cut, so the first piece is never just
        // blanks.
        if (at <= first)
            continue;
        for (const std::string_view tag : BlockTags)
            if (line.substr(at, tag.size()) == tag) {
                cuts.push_back(at);
                break;
            }
    }
    Lines pieces;
    std::size_t start = 0;
    for (const std::size_t cut : cuts) {
        // Each piece runs from one cut to the next, so the pieces put together give the line back.
        // The first piece keeps the leading blanks.
        pieces.emplace_back(line.substr(start, cut - start));
        start = cut;
    }
    pieces.emplace_back(line.substr(start));
    return pieces;
}

} // namespace verbonik
