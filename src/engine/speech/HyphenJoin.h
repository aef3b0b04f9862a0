#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// Joins lines broken after a hyphen: every soft hyphen (U+00AD) directly followed by a line
// feed is removed with it, then every hyphen-minus directly followed by a line feed. A hyphen
// between two digits ("1941-" + "1945") stays and only the line feed goes.
std::string joinHyphenatedLines(std::string_view text);

} // namespace verbonik
