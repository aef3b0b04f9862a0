#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// Byte bounds of a phrase in its line.
struct PhraseBounds {
    std::size_t start = 0;
    std::size_t end = 0;
};

// A phrase cut out of its line, and the byte offset in it where its homograph begins.
struct FittedPhrase {
    std::string text;
    std::size_t homographAt = 0;
};

// The part of `line` within `bounds`, made to fit `width` bytes while it still holds the
// homograph at `homograph`: whole words are dropped from the edges, the edge with more text
// first; should that not be enough, characters go from the edges. Cuts fall between
// characters. `wordStarts` are the line's word starts in byte order.
FittedPhrase fitPhrase(std::string_view line, PhraseBounds bounds, PhraseBounds homograph,
                      const std::vector<std::size_t>& wordStarts, std::size_t width);

} // namespace verbonik
