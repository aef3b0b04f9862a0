#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace verbonik::bench {

// A deterministic Russian text of about `bytes` bytes of UTF-8: sentences of common words
// and homographs with punctuation, paragraphs of one to forty sentences (so some lines run
// past 1024 characters), line feeds between paragraphs. The same seed gives the same text.
// Every word is drawn from all the words (a fifth of them homographs) unless
// `homographShare` (0 to 1) is given: then that share of the words are homographs.
std::string generateRussianText(std::size_t bytes, std::uint32_t seed = 1, double homographShare = -1);

} // namespace verbonik::bench
