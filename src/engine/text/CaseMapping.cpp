#include "text/CaseMapping.h"

#include "text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace verbonik {
namespace {

template <typename Map>
std::string mapCodePoints(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            out.append(text.substr(start, i - start));
        else
            appendCodePoint(out, static_cast<char32_t>(map(c)));
    }
    return out;
}

} // namespace

std::string toLowerUtf8(std::string_view text)
{
    return mapCodePoints(text, [](UChar32 c) { return u_tolower(c); });
}

std::string toUpperUtf8(std::string_view text)
{
    return mapCodePoints(text, [](UChar32 c) { return u_toupper(c); });
}

} // namespace verbonik
