#include "document/FindText.h"

#include "text/Utf8.h"

namespace verbonik {

std::size_t findInText(std::string_view text, std::string_view needle, long startPos, bool down)
{
    if (needle.empty())
        return 0;
    const std::size_t start = startPos < 1 ? 1 : static_cast<std::size_t>(startPos);
    if (down) {
        const std::size_t from = byteOffsetOfCodePoint(text, start - 1);
        const std::size_t hit = text.find(needle, from);
        return hit == std::string_view::npos ? 0 : codePointCount(text.substr(0, hit)) + 1;
    }
    // The occurrence must end at character `start` or before: it lies in the first `start`
    // characters.
    const std::size_t limit = byteOffsetOfCodePoint(text, start);
    const std::size_t hit = text.substr(0, limit).rfind(needle);
    return hit == std::string_view::npos ? 0 : codePointCount(text.substr(0, hit)) + 1;
}

} // namespace verbonik
