#pragma once

#include "text/Delimiters.h"

#include <cstddef>
#include <string_view>

namespace verbonik {

// Calls `visit(word, offset)` for each maximal run of non-delimiters, in order, while it
// returns true; `offset` is the 0-based byte offset of the word in `text`.
template <typename Visit>
void forEachWordWhile(std::string_view text, const DelimiterSet& delimiters, Visit visit)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        for (std::size_t step; i < size && (step = delimiters.lengthAt(text, i)) > 0;)
            i += step;
        if (i == size)
            break;
        const std::size_t start = i;
        while (i < size && delimiters.lengthAt(text, i) == 0)
            ++i;
        if (!visit(text.substr(start, i - start), start))
            break;
    }
}

// The same for every word.
template <typename Visit>
void forEachWord(std::string_view text, const DelimiterSet& delimiters, Visit visit)
{
    forEachWordWhile(text, delimiters, [&visit](std::string_view word, std::size_t at) {
        visit(word, at);
        return true;
    });
}

std::size_t countWords(std::string_view text, const DelimiterSet& delimiters);

// The N-th word of a line (N counts from 1): its 1-based byte position, 0 when the line
// has fewer than N words, and the word itself.
struct NumberedWord {
    std::size_t position = 0;
    std::string_view word;
};
NumberedWord nthWord(std::string_view line, std::size_t n, const DelimiterSet& delimiters);

} // namespace verbonik
