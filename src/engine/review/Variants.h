#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// The items of the variant list for a homograph-list line: the line split at every "," and
// "=" (a run of separators counts as one, no empty pieces), each piece without the
// characters of code 32 or below at its ends — the key first, then the variants.
std::vector<std::string> splitVariants(std::string_view line);

} // namespace verbonik
