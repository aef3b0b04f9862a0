#include "text/CaseMapping.h"

#include "text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace verbonik {
namespace {

// Bytes [low, high] (empty when low > high).
struct ByteRange {
    uint8_t low = 0xFF;
    uint8_t high = 0;
    void add(uint8_t byte)
    {
        low = std::min(low, byte);
        high = std::max(high, byte);
    }
};

// The lead bytes of the characters books are mostly written with: Cyrillic (D0, D1), Latin-1
// punctuation such as « » (C2) and general punctuation such as — … (E2).
constexpr std::array<uint8_t, 4> CommonLeads = {0xD0, 0xD1, 0xC2, 0xE2};

// ICU's mapping of every code point written with two UTF-8 bytes (Cyrillic among them),
// looked up once: texts are mostly such letters. Also which second bytes after each common
// lead byte begin a character that the mapping changes, and which ASCII characters it
// changes, so blocks of text holding nothing else can be passed over whole.
struct TwoByteTable {
    std::array<char16_t, 0x800> mapped{};
    ByteRange changedAscii;
    std::array<ByteRange, CommonLeads.size()> changedAfterLead;
    template <typename Map>
    explicit TwoByteTable(Map map)
    {
        for (UChar32 c = 0; c < 0x800; ++c)
            mapped[static_cast<std::size_t>(c)] = static_cast<char16_t>(map(c) < 0x10000 ? map(c) : c);
        for (UChar32 c = 0; c < 0x10000; ++c) {
            if (map(c) == c || U_IS_SURROGATE(c))
                continue;
            if (c < 0x80) {
                changedAscii.add(static_cast<uint8_t>(c));
                continue;
            }
            uint8_t bytes[4];
            int32_t length = 0;
            U8_APPEND_UNSAFE(bytes, length, c);
            for (std::size_t lead = 0; lead < CommonLeads.size(); ++lead)
                if (bytes[0] == CommonLeads[lead])
                    changedAfterLead[lead].add(bytes[1]);
        }
    }
};

constexpr int64_t BlockBytes = 16;

#if defined(__SSE2__)
__m128i inRange(__m128i bytes, ByteRange range)
{
    // Unsigned comparisons by way of the byte maximum and minimum.
    const __m128i atLeastLow = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(static_cast<char>(range.low))), bytes);
    const __m128i atMostHigh = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(static_cast<char>(range.high))), bytes);
    return _mm_and_si128(atLeastLow, atMostHigh);
}

// Whether the 16 bytes at `s` (17 must be readable) certainly map to themselves: every
// character beginning there is ASCII or has a common lead byte, and none of them is one the
// mapping changes.
bool blockStaysAsItIs(const uint8_t* s, const TwoByteTable& table)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 1));
    __m128i changes = inRange(bytes, table.changedAscii);
    __m128i otherLead = inRange(bytes, {0xC0, 0xFF});
    for (std::size_t lead = 0; lead < CommonLeads.size(); ++lead) {
        const __m128i isLead = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(CommonLeads[lead])));
        otherLead = _mm_andnot_si128(isLead, otherLead);
        changes = _mm_or_si128(changes, _mm_and_si128(isLead, inRange(next, table.changedAfterLead[lead])));
    }
    return _mm_movemask_epi8(_mm_or_si128(changes, otherLead)) == 0;
}
#else
bool blockStaysAsItIs(const uint8_t*, const TwoByteTable&)
{
    return false;
}
#endif

// Maps the characters from `i` on where the result keeps the text's byte positions, which
// is nearly always: the result starts as a copy and only changed bytes are written. Returns
// where a character's mapping needs another number of bytes (the text's length if none does).
template <typename Map>
std::size_t mapInPlace(std::string_view text, Map map, const TwoByteTable& table, char* o, bool keepLayout)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int64_t length = static_cast<int64_t>(text.size());
    int64_t i = 0;
    int64_t blockEnd = 0;
    while (i < length) {
        if (i >= blockEnd) {
            if (i + BlockBytes < length && blockStaysAsItIs(s + i, table)) {
                i += BlockBytes;
                continue;
            }
            blockEnd = i + BlockBytes;
        }
        const uint8_t lead = s[i];
        if (lead < 0x80) {
            o[i] = static_cast<char>(table.mapped[lead]);
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead < 0xE0 && i + 1 < length && (s[i + 1] & 0xC0) == 0x80) {
            const uint32_t c = ((lead & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            const char16_t mapped = table.mapped[c];
            if (mapped == c) {
                i += 2;
                continue;
            }
            if (mapped >= 0x80 && mapped < 0x800) {
                o[i] = static_cast<char>(0xC0 | (mapped >> 6));
                o[i + 1] = static_cast<char>(0x80 | (mapped & 0x3F));
                i += 2;
                continue;
            }
        }
        const int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            continue;  // ill-formed bytes stay
        const UChar32 mapped = map(c);
        const int64_t size = U8_LENGTH(mapped);
        if (size == i - start && !U_IS_SURROGATE(mapped)) {
            int64_t at = start;
            U8_APPEND_UNSAFE(o, at, mapped);
        } else if (!keepLayout) {
            return static_cast<std::size_t>(start);
        }
    }
    return text.size();
}

template <typename Map>
std::string mapCodePoints(std::string_view text, Map map, const TwoByteTable& table, bool keepLayout = false)
{
    std::string out(text);
    const std::size_t changed = mapInPlace(text, map, table, out.data(), keepLayout);
    if (changed == text.size())
        return out;
    // From here on characters change length: the rest is written one character at a time.
    out.resize(changed);
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int64_t length = static_cast<int64_t>(text.size());
    for (int64_t i = static_cast<int64_t>(changed); i < length;) {
        const int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            out.append(text.substr(start, i - start));
        else
            appendCodePoint(out, static_cast<char32_t>(map(c)));
    }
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

UChar32 lowerWithYoAsYe(UChar32 c)
{
    const UChar32 lowered = u_tolower(c);
    return lowered == 0x451 ? 0x435 : lowered;  // ё → е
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

std::string toLowerWithYoAsYe(std::string_view text)
{
    static const TwoByteTable table(lowerWithYoAsYe);
    return mapCodePoints(text, lowerWithYoAsYe, table, true);
}

std::string toUpperUtf8(std::string_view text)
{
    static const TwoByteTable table(upper);
    return mapCodePoints(text, upper, table);
}

} // namespace verbonik
