/*
 * Tells whether a Russian word already shows its stress: by a capital vowel after its first letter
 * in a word that also has lower case, or by matching one of its homograph's stressed variants
 * exactly. Russian letters are classed by their code point ranges, and other letters are classed
 * through ICU.
 */
#include "stress/StressedWord.h"

#include "text/Utf8.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace verbonik {

bool isCyrillicVowel(char32_t codePoint)
{
    switch (codePoint) {
    case U'а': case U'е': case U'ё': case U'и': case U'о':
    case U'у': case U'ы': case U'э': case U'ю': case U'я':
    case U'А': case U'Е': case U'Ё': case U'И': case U'О':
    case U'У': case U'Ы': case U'Э': case U'Ю': case U'Я':
        return true;
    default:
        return false;
    }
}

bool hasInnerCapitalStress(std::string_view word)
{
    bool innerCapitalVowel = false;
    bool lowerLetter = false;
    bool first = true;
    for (std::size_t at = 0; at < word.size();) {
        const std::int32_t codePoint = codePointAt(word, at);
        at += utf8CharLength(static_cast<unsigned char>(word[at]));
        // A negative code point is skipped; `at` has already moved on by the lead byte's length.
        if (codePoint < 0)
            continue;
        // Russian letters are told apart without asking ICU: this runs for every word written out.
        const auto letter = static_cast<char32_t>(codePoint);
        const bool russian = letter == U'ё' || letter == U'Ё' || (letter >= U'А' && letter <= U'я');
        // А through я is one contiguous block, and ё and Ё lie outside it, hence their own tests.
        const bool lower = russian ? letter == U'ё' || letter >= U'а' : u_islower(codePoint) != 0;
        if (lower)
            lowerLetter = true;
        else if (!first && isCyrillicVowel(letter))
            innerCapitalVowel = true;
        // Only a letter clears `first`, so leading punctuation does not count as the first letter:
        // in "«Вина" the "В" is still first and is never taken for a stress.
        if (russian || u_isalpha(codePoint))
            first = false;
    }
    return innerCapitalVowel && lowerLetter;
}

bool carriesStress(std::string_view word, const std::vector<std::string>& variants)
{
    return hasInnerCapitalStress(word)
        || std::any_of(variants.begin(), variants.end(),
                       [word](const std::string& variant) { return variant == word; });
}

} // namespace verbonik
