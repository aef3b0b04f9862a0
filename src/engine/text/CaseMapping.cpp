#include "text/CaseMapping.h"

#include "text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>

namespace verbonik {
namespace {

// ICU's mapping of every code point written with two UTF-8 bytes (Cyrillic among them),
// looked up once: texts are mostly such letters.
struct TwoByteTable {
    std::array<char16_t, 0x800> mapped{};
    template <typename Map>
    explicit TwoByteTable(Map map)
    {
        for (UChar32 c = 0; c < 0x800; ++c)
            mapped[static_cast<std::size_t>(c)] = static_cast<char16_t>(map(c) < 0x10000 ? map(c) : c);
    }
};

template <typename Map>
std::string mapCodePoints(std::string_view text, Map map, const TwoByteTable& table, bool keepLayout = false)
{
    // Written through a local pointer (stores through the string could alias it) into a
    // buffer as long as the text: only the rare character whose mapping is longer than itself
    // needs more room.
    std::string out(text.size() + 8, '\0');
    char* o = out.data();
    std::size_t at = 0;
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int64_t length = static_cast<int64_t>(text.size());
    int64_t i = 0;
    while (i < length) {
        const uint8_t lead = s[i];
        if (lead < 0x80) {
            o[at++] = static_cast<char>(table.mapped[lead]);
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead < 0xE0 && i + 1 < length && (s[i + 1] & 0xC0) == 0x80) {
            const char16_t mapped = table.mapped[static_cast<std::size_t>(((lead & 0x1F) << 6) | (s[i + 1] & 0x3F))];
            if (mapped >= 0x80 && mapped < 0x800) {
                o[at++] = static_cast<char>(0xC0 | (mapped >> 6));
                o[at++] = static_cast<char>(0x80 | (mapped & 0x3F));
                i += 2;
                continue;
            }
        }
        const int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // Three-byte characters that stay three bytes (dashes, quotes, the ellipsis) are
        // written in place like the two-byte ones.
        if (c >= 0x800 && c < 0x10000 && i - start == 3) {
            const UChar32 mapped = map(c);
            if (mapped >= 0x800 && mapped < 0x10000 && !U_IS_SURROGATE(mapped)) {
                o[at++] = static_cast<char>(0xE0 | (mapped >> 12));
                o[at++] = static_cast<char>(0x80 | ((mapped >> 6) & 0x3F));
                o[at++] = static_cast<char>(0x80 | (mapped & 0x3F));
                continue;
            }
        }
        std::string piece;
        if (c < 0) {
            piece = text.substr(start, i - start);
        } else {
            const UChar32 mapped = map(c);
            if (keepLayout && U8_LENGTH(mapped) != i - start)
                piece = text.substr(start, i - start);
            else
                appendCodePoint(piece, static_cast<char32_t>(mapped));
        }
        if (out.size() < at + piece.size() + (text.size() - i))
            out.resize(at + piece.size() + (text.size() - i) + 8);
        o = out.data();
        out.replace(at, piece.size(), piece);
        at += piece.size();
    }
    out.resize(at);
    return out;
}

UChar32 lower(UChar32 c)
{
    return u_tolower(c);
}

UChar32 upper(UChar32 c)
{
    return u_toupper(c);
}

} // namespace

std::string toLowerUtf8(std::string_view text)
{
    static const TwoByteTable table(lower);
    return mapCodePoints(text, lower, table);
}

std::string toLowerKeepingLayout(std::string_view text)
{
    static const TwoByteTable table(lower);
    return mapCodePoints(text, lower, table, true);
}

std::string toUpperUtf8(std::string_view text)
{
    static const TwoByteTable table(upper);
    return mapCodePoints(text, upper, table);
}

} // namespace verbonik
