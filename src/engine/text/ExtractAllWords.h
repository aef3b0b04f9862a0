#pragma once

#include "text/Delimiters.h"

#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// Distinct words, sorted by their bytes (case-respecting), for binary-search look-ups.
using SortedWords = std::vector<std::string>;

bool containsWord(const SortedWords& words, std::string_view word);

// Fills `wordList` with the distinct words of `text` and returns the number of words of
// the text, repeats included.
std::size_t ExtractAllWords(std::string_view text, const DelimiterSet& delimiters,
                            SortedWords& wordList);

} // namespace verbonik
