#pragma once

#include "text/Lines.h"

namespace verbonik {

// Longest line, in characters, that is kept whole.
inline constexpr std::size_t MaxPreparedLineChars = 1024;

// Cuts every line longer than 1024 characters at clause ends (",", ";", and "." when
// `splitAtFullStops`): each piece runs up to and including the first character of the first
// clause that begins beyond byte 1024. A line with no such clause stays whole. Lines handed
// over are moved where they stay whole, so a whole text is not copied.
Lines PrepareText(Lines lines, bool splitAtFullStops);
// The same for the lines of a whole text (split as splitLines does), made straight from it.
Lines prepareTextLines(std::string_view text, bool splitAtFullStops);
// Those lines joined by line feeds (as joinLines does), made without holding them apart.
std::string prepareTextJoined(std::string_view text, bool splitAtFullStops);

} // namespace verbonik
