#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace verbonik {

// Length in bytes of the UTF-8 character whose lead byte is `lead` (1 for stray bytes).
std::size_t utf8CharLength(unsigned char lead);

// Number of code points in a UTF-8 text.
std::size_t codePointCount(std::string_view text);

// Byte offset of the code point with the 0-based index `index`; the text's size when
// the text has fewer code points.
std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t index);

// `count` code points starting at code point `first` (0-based), clipped to the text.
std::string copyCodePoints(std::string_view text, std::size_t first, std::size_t count);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);
// The offset of the first ill-formed sequence; npos when the bytes are well-formed UTF-8.
std::size_t invalidUtf8Offset(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD, so the rest of the program
// can count and cut characters safely.
std::string sanitizeUtf8(std::string_view bytes);

// The code point that starts at byte `at`, or the one that ends just before it; negative at
// the text's ends and where the bytes are ill-formed.
std::int32_t codePointAt(std::string_view text, std::size_t at);
std::int32_t codePointBefore(std::string_view text, std::size_t at);

// Appends the UTF-8 form of a code point.
void appendCodePoint(std::string& out, char32_t codePoint);

} // namespace verbonik
