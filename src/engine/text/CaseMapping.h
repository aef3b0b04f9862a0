#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// Simple (one code point to one code point) case mapping of UTF-8 text, so a text keeps
// its character count; ill-formed bytes are copied unchanged.
std::string toLowerUtf8(std::string_view text);
std::string toUpperUtf8(std::string_view text);

} // namespace verbonik
