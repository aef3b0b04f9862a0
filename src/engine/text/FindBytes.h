#pragma once

#include <cstring>
#include <string_view>

namespace verbonik {

// The first place of `key` in `text` at `from` or later. std::string::find stops at every
// byte equal to the key's first, and half the Cyrillic letters begin with the same byte;
// memmem skips ahead.
inline std::size_t findBytes(std::string_view text, std::string_view key, std::size_t from)
{
    if (from > text.size())
        return std::string_view::npos;
    const void* at = memmem(text.data() + from, text.size() - from, key.data(), key.size());
    return at == nullptr ? std::string_view::npos
                         : static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
}

} // namespace verbonik
