#pragma once

#include "text/Lines.h"

#include <string>
#include <string_view>

namespace verbonik {

// The key of a list line: the text before its first "=", without blanks around it; a line
// without "=" has no key (empty) and matches nothing.
std::string_view homographKey(std::string_view line);

// The homograph list in memory: every line in file order, and the same lines sorted
// case-insensitively with case-insensitive duplicates dropped (the order the search walks).
struct HomographList {
    Lines lines;
    Lines sorted;
};

// The first of `lines` whose key equals `key` ignoring case; nullptr if none.
const std::string* findHomographLine(const Lines& lines, std::string_view key);

// The list from a file's bytes: UTF-8 when the bytes hold EF BB BF anywhere (a leading mark
// is not part of the first line), otherwise Windows-1251.
HomographList parseHomographList(std::string_view bytes);

// Reads the list file; throws Error when it cannot be read.
HomographList loadHomographList(const std::string& path);

// Sorts lines in the platform's case-insensitive order, keeping the first of lines that are
// equal ignoring case.
Lines sortIgnoringCase(const Lines& lines);

} // namespace verbonik
