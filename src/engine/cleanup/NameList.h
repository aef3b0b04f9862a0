#pragma once

#include "text/Lines.h"

namespace verbonik {

// The capitalised words of more than two characters that stand inside sentences (from the
// third word of each sentence on, not the word after a dash), without their first «, », „
// and “, sorted ignoring case, each met first in its first form.
Lines nameList(const Lines& lines);

} // namespace verbonik
