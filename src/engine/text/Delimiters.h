#pragma once

#include <bitset>
#include <string_view>

namespace verbonik {

// A set of ASCII delimiter characters. Bytes of 128 and above are never delimiters, so
// every byte of a multi-byte UTF-8 character belongs to a word.
class DelimiterSet {
public:
    constexpr DelimiterSet() = default;
    // The control characters 0..31 when `withControls`, plus every character of `members`.
    DelimiterSet(bool withControls, std::string_view members);

    bool contains(unsigned char byte) const { return byte < 128 && bits_[byte]; }
    bool contains(char c) const { return contains(static_cast<unsigned char>(c)); }

private:
    std::bitset<128> bits_;
};

// Words of the homograph search.
const DelimiterSet& searchDelimiters();
// Words of the speech preparation: the search delimiters without the hyphen-minus, so a
// hyphenated word is one word.
const DelimiterSet& basicDelimiters();
// Words counted for the status line after opening a file (no "!", "-", "?").
const DelimiterSet& statusWordDelimiters();
// Clause ends where `PrepareText` may cut a long line: with full stops, and without.
const DelimiterSet& clauseFullDelimiters();
const DelimiterSet& clauseShortDelimiters();

} // namespace verbonik
