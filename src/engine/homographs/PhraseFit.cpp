#include "homographs/PhraseFit.h"

#include <algorithm>

namespace verbonik {
namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

FittedPhrase fitPhrase(std::string_view line, PhraseBounds bounds, PhraseBounds homograph,
                      const std::vector<std::size_t>& wordStarts, std::size_t width)
{
    while (bounds.end - bounds.start > width) {
        // The first word start after the phrase's start, up to the homograph.
        const auto next = std::upper_bound(wordStarts.begin(), wordStarts.end(), bounds.start);
        const bool canDropLeft = next != wordStarts.end() && *next <= homograph.start;
        // The last word start after the homograph, within the phrase.
        const auto last = std::lower_bound(wordStarts.begin(), wordStarts.end(), bounds.end);
        const bool canDropRight = last != wordStarts.begin() && *std::prev(last) > homograph.start;
        const bool leftIsLonger = homograph.start - bounds.start >= bounds.end - homograph.end;
        if (canDropLeft && (leftIsLonger || !canDropRight))
            bounds.start = *next;
        else if (canDropRight)
            bounds.end = *std::prev(last);
        else
            break;
    }
    // Only the homograph's own word is left and it is still too long: characters go.
    while (bounds.end - bounds.start > width && bounds.end > homograph.end) {
        --bounds.end;
        while (bounds.end > homograph.end && isContinuationByte(line[bounds.end]))
            --bounds.end;
    }
    while (bounds.end - bounds.start > width && bounds.start < homograph.start) {
        ++bounds.start;
        while (bounds.start < homograph.start && isContinuationByte(line[bounds.start]))
            ++bounds.start;
    }
    return {std::string(line.substr(bounds.start, bounds.end - bounds.start)), homograph.start - bounds.start};
}

} // namespace verbonik
