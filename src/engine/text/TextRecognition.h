#pragma once

#include "text/Encodings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// How the bytes of a text file are taken when nothing says how: a byte-order mark first;
// bytes holding a NUL are UTF-16 when one byte order gives a European text, else no text;
// bytes that are well-formed UTF-8 are UTF-8; the rest are Windows-1251 only when they look
// like it — no control bytes, and Russian letters make most of the bytes above 0x7F. Anything
// else (a damaged UTF-8 text, an archive, a picture) is no text.
struct TextRecognition {
    std::optional<TextEncoding> encoding;  // nothing: the bytes are no text
    std::size_t firstBadByte = 0;          // where they stop being text, when they are none
};
TextRecognition recogniseText(std::string_view bytes);

// The offset of the first control byte a text does not hold (NUL and the others below
// 0x20 but tab, line and page breaks and the old end-of-file mark 0x1A); npos when none.
std::size_t firstControlByte(std::string_view bytes);

// What the user reads about bytes that are no text, with the offset of the first bad byte
// (and the file's name, when given), and the rule they failed.
std::string notTextMessage(std::size_t firstBadByte, const std::string& fileName = {});

} // namespace verbonik
