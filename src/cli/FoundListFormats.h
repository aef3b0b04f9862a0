#pragma once

#include "homographs/FoundTable.h"

#include <string>
#include <vector>

// The records of a found list as text for other programs: tab-separated values with a header
// line (tabs, line breaks and backslashes inside a field written \t, \n, \r and \\), or one
// JSON object a line. The fields are the table's: check, omograph, index, phrase, count.
std::string foundListTsv(const std::vector<verbonik::FoundRecord>& records);
std::string foundListJsonLines(const std::vector<verbonik::FoundRecord>& records);
