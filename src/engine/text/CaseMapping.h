#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// Simple (one code point to one code point) case mapping of UTF-8 text, so a text keeps
// its character count; ill-formed bytes are copied unchanged.
std::string toLowerUtf8(std::string_view text);
std::string toUpperUtf8(std::string_view text);

// Lower case that keeps every character's byte length: a character whose lower case is
// written with another number of bytes stays as it is. Byte positions in the result are
// those of `text`.
std::string toLowerKeepingLayout(std::string_view text);

// The same with "ё" read as "е" (both take two bytes), so that a word compares equal with and
// without the dots.
std::string toLowerWithYoAsYe(std::string_view text);

} // namespace verbonik
