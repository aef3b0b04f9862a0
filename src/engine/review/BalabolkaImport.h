#pragma once

#include "homographs/FoundTable.h"

#include <string_view>
#include <vector>

namespace verbonik {

// The records of a Balabolka txt list, one per line "homograph=phrase": the homograph without
// the characters of code 32 and below at both ends, the phrase without them at its start,
// `Index` "0", no mark, no frequency. A line without "=" gives an empty homograph. The text
// is UTF-8 when the bytes hold EF BB BF anywhere, otherwise Windows-1251.
std::vector<FoundRecord> parseBalabolkaList(std::string_view bytes);

} // namespace verbonik
