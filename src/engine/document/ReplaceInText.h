#pragma once

#include "text/Lines.h"

#include <cstddef>
#include <string_view>

namespace verbonik {

// Every occurrence of `search` in the lines replaced by `replacement`, from line `startLine`
// and, in that line, character `startColumn` (0-based) on; never across a line break.
// Without `matchCase` letters are compared lower-cased (one character for one, so positions
// never shift); the text around a match keeps its case. Returns the number replaced.
std::size_t replaceAllInLines(Lines& lines, std::string_view search, std::string_view replacement, bool matchCase,
                              std::size_t startLine, std::size_t startColumn);

// The find of the replace dialog: the first occurrence at character `startPos` (from 1) or
// later, compared as written or, without `matchCase`, in any letter case. 0 when none.
std::size_t findForReplace(std::string_view text, std::string_view search, long startPos, bool matchCase);

} // namespace verbonik
