#include "speech/HyphenJoin.h"

#include <algorithm>
#include <cstring>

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

// Where a hyphen or a soft hyphen's first byte next stands from `at` on. Each kind is found
// with memchr and kept until it is passed: a byte-by-byte look for either of two bytes would
// take as long as scanning the words of the text.
class BreakFinder {
public:
    explicit BreakFinder(std::string_view text) : text_(text) {}

    std::size_t next(std::size_t at)
    {
        hyphen_ = upToDate(hyphen_, '-', at);
        soft_ = upToDate(soft_, '\xC2', at);
        return std::min(hyphen_, soft_);
    }

private:
    std::size_t upToDate(std::size_t known, char byte, std::size_t at) const
    {
        if (known != Unknown && (known == std::string_view::npos || known >= at))
            return known;
        if (at >= text_.size())
            return std::string_view::npos;
        const void* hit = std::memchr(text_.data() + at, byte, text_.size() - at);
        return hit == nullptr ? std::string_view::npos : static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
    }

    static constexpr std::size_t Unknown = std::string_view::npos - 1;
    std::string_view text_;
    std::size_t hyphen_ = Unknown;
    std::size_t soft_ = Unknown;
};

} // namespace

TextEdits hyphenJoinEdits(std::string_view text)
{
    TextEdits edits;
    // What stands before a hyphen once the soft breaks before it are gone: whether it
    // follows a digit.
    std::size_t lastEnd = 0;    // where the last edit ends
    char keptBeforeLast = '\n';  // the character before it, as the joins see it
    BreakFinder breaks(text);
    for (std::size_t at = breaks.next(0); at != std::string_view::npos; at = breaks.next(at)) {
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
