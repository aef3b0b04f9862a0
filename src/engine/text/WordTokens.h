#pragma once

#include "text/Delimiters.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verbonik {

// Every word of a text in one pass: each word's byte offset and the number of its distinct
// spelling, so that later passes look words up by number instead of hashing them again.
struct WordTokens {
    std::vector<std::string_view> distinct;                  // in order of first appearance
    std::unordered_map<std::string_view, std::uint32_t> idOf;
    std::vector<std::uint32_t> ids;                          // per word of the text
    std::vector<std::uint32_t> offsets;                      // per word of the text
};

// `text` must stay alive while the result is used (the views point into it).
WordTokens tokenizeWords(std::string_view text, const DelimiterSet& delimiters);

} // namespace verbonik
