#pragma once

#include <string_view>

namespace verbonik {

// The text without the characters of code 32 or below at both ends.
inline std::string_view trimControlAndSpace(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

} // namespace verbonik
