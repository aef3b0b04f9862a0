#pragma once

#include "text/TextEdits.h"

#include <string>
#include <string_view>

namespace verbonik {

// Joins lines broken after a hyphen: every soft hyphen (U+00AD) directly followed by a line
// feed is removed with it, then every hyphen-minus directly followed by a line feed. The
// spaces and tabs that begin the continued line go too, so the word is whole again. A hyphen
// between two digits ("1941-" + "1945") stays and only the line break goes.
std::string joinHyphenatedLines(std::string_view text);

// The same as edits of the text.
TextEdits hyphenJoinEdits(std::string_view text);

} // namespace verbonik
