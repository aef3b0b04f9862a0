#include "synthesis/PlusText.h"

#include "stress/StressedWord.h"
#include "text/Utf8.h"

#include <unicode/uchar.h>

namespace verbonik {
namespace {

// A word for stress purposes: letters, and hyphens between them ("кто-тО").
bool isWordPart(std::int32_t codePoint)
{
    return codePoint == '-' || u_isalpha(codePoint);
}

std::string plusWord(std::string_view word)
{
    if (!hasInnerCapitalStress(word))
        return std::string(word);
    std::string out;
    bool first = true;
    for (std::size_t at = 0; at < word.size();) {
        const std::int32_t codePoint = codePointAt(word, at);
        const std::size_t length = utf8CharLength(static_cast<unsigned char>(word[at]));
        if (!first && codePoint > 0 && u_isupper(codePoint) && isCyrillicVowel(static_cast<char32_t>(codePoint))) {
            out += '+';
            appendCodePoint(out, static_cast<char32_t>(u_tolower(codePoint)));
        } else {
            out.append(word.substr(at, length));
        }
        if (codePoint > 0 && u_isalpha(codePoint))
            first = false;
        at += length;
    }
    return out;
}

} // namespace

std::string plusText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && isWordPart(codePointAt(text, end)))
            end += utf8CharLength(static_cast<unsigned char>(text[end]));
        if (end > at) {
            out += plusWord(text.substr(at, end - at));
            at = end;
            continue;
        }
        const std::size_t length = utf8CharLength(static_cast<unsigned char>(text[at]));
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

} // namespace verbonik
