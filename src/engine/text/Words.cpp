/*
 * Counting and picking words both go through the same walker, so they split a text at the same
 * delimiters.
 */
#include "text/Words.h"

namespace verbonik {

std::size_t countWords(std::string_view text, const DelimiterSet& delimiters)
{
    std::size_t count = 0;
    forEachWord(text, delimiters, [&count](std::string_view, std::size_t) { ++count; });
    return count;
}

NumberedWord nthWord(std::string_view line, std::size_t n, const DelimiterSet& delimiters)
{
    NumberedWord result;
    if (n == 0)
        return result;
    std::size_t seen = 0;
    forEachWordWhile(line, delimiters, [&](std::string_view word, std::size_t start) {
        // The scan stops at the n-th word, whose 0-based start becomes a 1-based position.
        if (++seen < n)
            return true;
        result.position = start + 1;
        result.word = word;
        return false;
    });
    return result;
}

} // namespace verbonik
