#pragma once

#include "text/Lines.h"

#include <string>
#include <vector>

namespace verbonik::bench {

struct LiteralRecord {
    std::string omograph;
    std::string phrase;
    std::size_t homographAt = 0;  // where the occurrence begins in the phrase
};

// The homograph search spelled out as its rules state it: for each candidate, each line that
// holds the key, each word of the line in turn, the window counted in word numbers and cut
// from the line as written; a phrase over 200 bytes keeps the homograph. Slow; the reference
// of the one-walk search. `secondPass` drops the records whose phrase lacks their homograph.
std::vector<LiteralRecord> searchLiterally(const std::string& text, const Lines& sortedHomographs,
                                           bool lowerMode, int wordsAround, bool secondPass);

} // namespace verbonik::bench
