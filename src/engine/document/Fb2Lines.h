#pragma once

#include "text/Lines.h"

#include <cstddef>
#include <string_view>

namespace verbonik {

// A tag broken across lines (a "<" whose ">" is on a later line) is joined with the
// following lines, a space in place of each line break.
Lines joinBrokenTags(Lines lines);

// Where the body start tag stands in a line ("<body>", "<body attr…>", any case), or npos.
std::size_t bodyStartIn(std::string_view line);

// A body start tag alone on its line naming the notes body (name="notes", either quotes).
bool isNotesBodyStart(std::string_view trimmedLine);

// A line that holds several paragraphs, verses or other blocks (books written on one or
// two lines) cut before each block tag, so every piece stands as a pretty-printed book
// would have it; a line of one block, and a line with no more than one paragraph or verse,
// comes back whole.
Lines splitCrowdedLine(std::string_view line);

} // namespace verbonik
