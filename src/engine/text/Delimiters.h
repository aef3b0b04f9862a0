#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>

namespace verbonik {

// The typographic characters that separate words in Russian books: « » „ “ ” — – … and the
// byte-order mark U+FEFF, in UTF-8.
inline constexpr std::string_view TypographicSeparators = "«»„“”—–…\xEF\xBB\xBF";

// The byte length of the typographic separator that starts at text[i], or 0.
std::size_t typographicSeparatorAt(std::string_view text, std::size_t i);

// A set of ASCII delimiter characters, and optionally the typographic separators. Other
// bytes of 128 and above are never delimiters, so every other multi-byte UTF-8 character
// belongs to a word.
class DelimiterSet {
public:
    constexpr DelimiterSet() = default;
    // The control characters 0..31 when `withControls`, plus every character of `members`.
    DelimiterSet(bool withControls, std::string_view members, bool typographic = false);

    bool contains(unsigned char byte) const { return byte < 128 && bits_[byte]; }
    bool contains(char c) const { return contains(static_cast<unsigned char>(c)); }

    // The byte length of the delimiter that starts at text[i], or 0 when a word byte does.
    std::size_t lengthAt(std::string_view text, std::size_t i) const
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 128)
            return bits_[byte] ? 1 : 0;
        // Only these lead bytes can start a typographic separator; Cyrillic letters never do.
        if (!typographic_ || (byte != 0xC2 && byte != 0xE2 && byte != 0xEF))
            return 0;
        return typographicSeparatorAt(text, i);
    }

private:
    std::bitset<128> bits_;
    bool typographic_ = false;
};

// Words of the homograph search: ASCII punctuation, blanks and controls, and the typographic
// separators.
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
