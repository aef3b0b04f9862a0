/*
 * Classifies a non-ASCII, non-Cyrillic character for the word scanner through ICU.
 */
#include "stress/StressWordScan.h"

#include "text/Utf8.h"

#include <unicode/uchar.h>

namespace verbonik {

std::size_t wordCharacterLengthSlow(std::string_view text, std::size_t at)
{
    const std::int32_t codePoint = codePointAt(text, at);
    // Malformed UTF-8 ends a word.
    if (codePoint < 0)
        return 0;
    const std::size_t length = utf8CharLength(static_cast<unsigned char>(text[at]));
    if (u_isalpha(codePoint))
        return length;
    switch (u_charType(codePoint)) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
        return length;
    default:
        // The soft hyphen is a format character, neither a letter nor a mark, so it is named
        // separately.
        return codePoint == 0xAD ? length : 0;  // the soft hyphen
    }
}

} // namespace verbonik
