#pragma once

#include "text/Lines.h"

namespace verbonik {

// Longest line, in characters, that is kept whole.
inline constexpr std::size_t MaxPreparedLineChars = 1024;

// Cuts every line longer than 1024 characters at clause ends (",", ";", and "." when
// `splitAtFullStops`): each piece runs up to and including the first character of the first
// clause that begins beyond byte 1024. A line with no such clause stays whole.
Lines PrepareText(const Lines& lines, bool splitAtFullStops);

} // namespace verbonik
