#pragma once

#include <cstddef>
#include <string_view>

namespace verbonik {

// Finds `needle` in `text`, positions in characters counted from 1. Downward: the first
// occurrence starting at `startPos` or later; upward: the last one ending at `startPos` or
// earlier. A start below 1 counts as 1. Returns the hit's position, or 0 (also for an empty
// needle).
std::size_t findInText(std::string_view text, std::string_view needle, long startPos, bool down);

} // namespace verbonik
