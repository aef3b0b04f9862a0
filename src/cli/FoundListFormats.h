#pragma once

#include "homographs/FoundTable.h"

#include <string>
#include <string_view>

// The records of a found list as text for other programs: tab-separated values after a header
// line (tabs, line breaks and backslashes inside a field written \t, \n, \r and \\), or one
// JSON object a line. The fields are the table's: check, omograph, index, phrase, count. A
// record at a time, so the list is never held whole.
inline constexpr std::string_view FoundListTsvHeader = "check\tomograph\tindex\tphrase\tcount\n";
void appendTsvRecord(std::string& text, const verbonik::FoundRecord& record);
void appendJsonLine(std::string& text, const verbonik::FoundRecord& record);
