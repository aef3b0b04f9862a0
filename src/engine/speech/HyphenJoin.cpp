#include "speech/HyphenJoin.h"

namespace verbonik {
namespace {

constexpr std::string_view SoftBreak = "\xC2\xAD\n";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool softBreakAt(std::string_view text, std::size_t at)
{
    return text.compare(at, SoftBreak.size(), SoftBreak) == 0;
}

// Past the spaces and tabs that begin a continued line, and past soft breaks among them.
std::size_t skipLineIndent(std::string_view text, std::size_t at)
{
    for (;;) {
        if (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        else if (softBreakAt(text, at))
            at += SoftBreak.size();
        else
            return at;
    }
}

// Past the soft breaks that start at `at`, with the indents they join: they go before any
// hyphen is looked at.
std::size_t skipSoftBreaks(std::string_view text, std::size_t at)
{
    return softBreakAt(text, at) ? skipLineIndent(text, at) : at;
}

} // namespace

TextEdits hyphenJoinEdits(std::string_view text)
{
    TextEdits edits;
    // What stands before a hyphen once the soft breaks before it are gone: whether it
    // follows a digit.
    std::size_t lastEnd = 0;    // where the last edit ends
    char keptBeforeLast = '\n';  // the character before it, as the joins see it
    for (std::size_t at = text.find_first_of("-\xC2"); at != std::string_view::npos;
         at = text.find_first_of("-\xC2", at)) {
        const char kept = at == lastEnd ? keptBeforeLast : text[at - 1];
        if (softBreakAt(text, at)) {
            const std::size_t end = skipLineIndent(text, at + SoftBreak.size());
            edits.push_back({at, end - at, {}});
            keptBeforeLast = kept;
            lastEnd = at = end;
            continue;
        }
        if (text[at] == '-') {
            const std::size_t lineFeed = skipSoftBreaks(text, at + 1);
            if (lineFeed < text.size() && text[lineFeed] == '\n') {
                const std::size_t end = skipLineIndent(text, lineFeed + 1);
                const bool betweenDigits = isDigit(kept) && end < text.size() && isDigit(text[end]);
                const std::size_t from = betweenDigits ? at + 1 : at;
                edits.push_back({from, end - from, {}});
                keptBeforeLast = '\n';
                lastEnd = at = end;
                continue;
            }
        }
        ++at;
    }
    return edits;
}

std::string joinHyphenatedLines(std::string_view text)
{
    return applyEdits(text, hyphenJoinEdits(text));
}

} // namespace verbonik
