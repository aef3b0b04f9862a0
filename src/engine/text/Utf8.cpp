/*
 * Helpers for UTF-8 text built on ICU's macros. They count and locate code points by skipping
 * continuation bytes, find or replace ill-formed sequences, and decode the code point at or before
 * a byte offset. Validating, sanitizing and decoding all rely on U8_NEXT setting a negative value
 * for ill-formed bytes.
 */
#include "text/Utf8.h"

#include <unicode/utf8.h>

namespace verbonik {

std::size_t utf8CharLength(unsigned char lead)
{
    // ASCII bytes and continuation bytes (0x80–0xBF) both count as one byte.
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    // Bytes from 0xF8 up never lead a UTF-8 character; they count as one stray byte so a scan
    // still moves on.
    return 1;
}

std::size_t codePointCount(std::string_view text)
{
    // Every byte that is not a continuation byte starts a character.
    std::size_t count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t index)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // A non-continuation byte starts code point number `seen`; in "яx", for example, index 1
        // is at byte 2, since "я" takes two bytes.
        if (seen == index)
            return i;
        ++seen;
    }
    return text.size();
}

std::string copyCodePoints(std::string_view text, std::size_t first, std::size_t count)
{
    const std::size_t begin = byteOffsetOfCodePoint(text, first);
    // The end is sought in the rest of the text, so `count` is measured from `first`; both offsets
    // clip to the text's size when it runs out.
    const std::size_t end = begin + byteOffsetOfCodePoint(text.substr(begin), count);
    return std::string(text.substr(begin, end - begin));
}

std::size_t invalidUtf8Offset(std::string_view bytes)
{
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const int64_t length = static_cast<int64_t>(bytes.size());
    int64_t i = 0;
    while (i < length) {
        const int64_t start = i;
        UChar32 c;
        // U8_NEXT moves `i` past the sequence, or past the bad bytes, and sets `c` negative when
        // they are ill-formed.
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return static_cast<std::size_t>(start);
    }
    return std::string_view::npos;
}

bool isValidUtf8(std::string_view bytes)
{
    return invalidUtf8Offset(bytes) == std::string_view::npos;
}

std::string sanitizeUtf8(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 16);
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const int64_t length = static_cast<int64_t>(bytes.size());
    int64_t i = 0;
    while (i < length) {
        const int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // Each ill-formed sequence, as U8_NEXT delimits it, becomes one U+FFFD; well-formed
        // sequences are copied byte for byte.
        if (c < 0)
            appendCodePoint(out, 0xFFFD);
        else
            out.append(bytes.substr(start, i - start));
    }
    return out;
}

void appendCodePoint(std::string& out, char32_t codePoint)
{
    char buffer[4];
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buffer), length, 4, static_cast<UChar32>(codePoint), error);
    // For a code point U8_APPEND cannot encode, such as a surrogate or one above U+10FFFF, nothing
    // is appended.
    if (!error)
        out.append(buffer, length);
}

std::int32_t codePointAt(std::string_view text, std::size_t at)
{
    // U_SENTINEL is ICU's negative value, -1.
    if (at >= text.size())
        return U_SENTINEL;
    auto i = static_cast<int64_t>(at);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int64_t>(text.size()), c);
    return c;
}

std::int32_t codePointBefore(std::string_view text, std::size_t at)
{
    if (at == 0 || at > text.size())
        return U_SENTINEL;
    // Back over at most three continuation bytes to a lead, then forward: the character counts
    // only if it ends right at `at`.
    std::size_t lead = at - 1;
    for (int back = 0; lead > 0 && back < 3 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80; ++back)
        --lead;
    auto i = static_cast<int64_t>(lead);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int64_t>(text.size()), c);
    // If decoding from the lead does not end exactly at `at`, the bytes before `at` are not one
    // whole character.
    return i == static_cast<int64_t>(at) ? c : U_SENTINEL;
}

} // namespace verbonik
