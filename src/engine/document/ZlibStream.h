#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// A zlib stream (RFC 1950) at the best compression level.
std::string compressZlib(std::string_view bytes);

// The bytes of a zlib stream, inflated in blocks of 16 384 bytes. Throws Error whose message
// is the reason alone ("данные обрываются" for a stream cut short); callers add what the file
// was.
std::string inflateZlib(std::string_view stream);

} // namespace verbonik
