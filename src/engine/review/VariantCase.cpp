/*
 * Writes a listed variant in the case of the occurrence in the text. It first scans the
 * occurrence's letters to learn whether any are lower case, whether any are upper case, and
 * whether the first letter is upper case. From that it upper-cases the whole variant, upper-cases
 * only its first character, or leaves it as listed.
 */
#include "review/VariantCase.h"

#include "text/CaseMapping.h"
#include "text/Utf8.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace verbonik {
namespace {

struct LetterCases {
    bool lower = false;
    bool upper = false;
    bool firstUpper = false;
};

LetterCases casesOf(std::string_view word)
{
    LetterCases cases;
    bool first = true;
    for (std::size_t at = 0; at < word.size(); at += utf8CharLength(static_cast<unsigned char>(word[at]))) {
        const std::int32_t c = codePointAt(word, at);
        // Invalid code points and non-letters are skipped, so "first" means the first letter and
        // punctuation never decides the case.
        if (c < 0 || !u_isalpha(c))
            continue;
        cases.lower = cases.lower || u_islower(c);
        cases.upper = cases.upper || u_isupper(c);
        if (first)
            cases.firstUpper = u_isupper(c);
        first = false;
    }
    return cases;
}

} // namespace

std::string variantInCaseOf(std::string_view occurrence, std::string_view variant)
{
    const LetterCases cases = casesOf(occurrence);
    // Applies only when every letter is upper case. An occurrence with no letters fails this test
    // and the next one too, so the variant is returned unchanged.
    if (cases.upper && !cases.lower)
        return toUpperUtf8(variant);
    if (!cases.firstUpper || variant.empty())
        return std::string(variant);
    // The min keeps the cut inside the variant when its last lead byte announces more bytes than
    // remain.
    const std::size_t first = std::min(variant.size(), utf8CharLength(static_cast<unsigned char>(variant[0])));
    return toUpperUtf8(variant.substr(0, first)) + std::string(variant.substr(first));
}

} // namespace verbonik
