#pragma once

#include "text/Delimiters.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verbonik {

// The distinct words of a text, numbered in one pass. Nothing is kept per word of the text: a
// book has millions of them, and a later pass looks a word's number up again for less than
// keeping it would cost in memory.
struct WordTokens {
    std::vector<std::string_view> distinct;                  // in order of first appearance
    std::unordered_map<std::string_view, std::uint32_t> idOf;
};

// `text` must stay alive while the result is used (the views point into it).
WordTokens tokenizeWords(std::string_view text, const DelimiterSet& delimiters);

} // namespace verbonik
