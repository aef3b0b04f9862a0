#pragma once

#include "homographs/FoundTable.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace verbonik {

// How many of `records` have a phrase that `lowerText` (a document lower-cased with ё read as
// е, as the replacement looks phrases up) does not hold anywhere, in any letter case; a record
// without a phrase counts as not found. One pass over the text, whatever the number of
// records.
std::size_t recordsNotFoundIn(std::string_view lowerText, const std::vector<FoundRecord>& records);
// The same for the document itself, lower-cased a piece at a time: never held lower-cased whole.
std::size_t recordsNotFoundInDocument(std::string_view fileText, const std::vector<FoundRecord>& records);

} // namespace verbonik
