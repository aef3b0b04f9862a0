#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace verbonik {

// Letter case of the Latin letters A–Z only: for names the program compares as markup and
// file systems spell them (tags, extensions, encoding names), never for the text itself.
inline char lowerAsciiChar(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAsciiChar);
    return lower;
}

inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAsciiChar(x) == lowerAsciiChar(y); });
}

} // namespace verbonik
