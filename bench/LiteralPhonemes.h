#pragma once

#include "speech/PLSIndex.h"
#include "text/Lines.h"

#include <string_view>

namespace verbonik::bench {

// Phoneme replacement pass by pass, as the literal loops do it: every pass lists the distinct
// words of the lines and, for every known word and every line holding it, walks the line's
// words by number, the count taken once per line (so one pass may miss occurrences).
// Passes under the basic delimiters repeat until one finds no known word, so every whole word
// is reached; then passes under the search delimiters (the parts of hyphenated words) repeat
// likewise; at most `maxPasses` in all. Then the ellipsis rules.
Lines literalPhonemePasses(std::string_view text, const PLSIndex& index, int maxPasses);

} // namespace verbonik::bench
