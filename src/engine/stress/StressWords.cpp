/*
 * Handles one word at a time for the stress notations. decodeLetters splits the word into code
 * points in a StressWordScratch, findStresses picks which capital vowels are stresses, and
 * writeWordStresses rewrites those into scratch.written. readWordStresses turns '+' and U+0301
 * marks back into capital vowels in scratch.capitals, and accepts the word only when
 * writeWordStresses gives it back byte for byte. The boundary helpers widen a position to its
 * whole word, stress '+' signs included.
 */
#include "stress/StressWords.h"

#include "stress/StressedWord.h"
#include "text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace verbonik {
namespace {

constexpr char32_t CombiningAcute = 0x0301;

bool isUpperCyrillic(char32_t c)
{
    return c == U'Ё' || (c >= U'А' && c <= U'Я');
}

bool isLowerCyrillic(char32_t c)
{
    return c == U'ё' || (c >= U'а' && c <= U'я');
}

char32_t lowerCyrillic(char32_t c)
{
    // Only for a capital Cyrillic letter: А..Я lie 0x20 below а..я in Unicode, and Ё is paired
    // separately. 'О' gives 'о'.
    return c == U'Ё' ? U'ё' : c + (U'а' - U'А');
}

char32_t upperCyrillic(char32_t c)
{
    return c == U'ё' ? U'Ё' : c - (U'а' - U'А');
}

bool isLetterOrMark(std::int32_t c)
{
    if (c < 0)
        return false;
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (isLowerCyrillic(static_cast<char32_t>(c)) || isUpperCyrillic(static_cast<char32_t>(c)))
        return true;
    // ICU is asked only beyond ASCII and Cyrillic; a non-spacing mark such as U+0301 counts as
    // part of a word.
    return u_isalpha(c) || u_charType(c) == U_NON_SPACING_MARK;
}

bool isUpperLetter(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z';
    return isUpperCyrillic(c) || (!isLowerCyrillic(c) && u_isupper(static_cast<UChar32>(c)));
}

bool isLowerLetter(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z';
    return isLowerCyrillic(c) || (!isUpperCyrillic(c) && u_islower(static_cast<UChar32>(c)));
}

bool isCyrillicVowelAt(std::string_view text, std::size_t at)
{
    const std::int32_t c = codePointAt(text, at);
    return c >= 0 && isCyrillicVowel(static_cast<char32_t>(c));
}

std::size_t encodedLength(std::int32_t c)
{
    return static_cast<std::size_t>(U8_LENGTH(c));
}

void decodeLetters(std::string_view word, StressWordScratch& scratch)
{
    scratch.letters.clear();
    for (std::size_t at = 0; at < word.size();) {
        const std::int32_t c = codePointAt(word, at);
        // A malformed byte becomes a one-byte U+FFFD letter, so offsets stay exact and the walk
        // always moves on.
        const std::size_t length = c < 0 ? 1 : encodedLength(c);
        scratch.letters.push_back({at, length, c < 0 ? char32_t{0xFFFD} : static_cast<char32_t>(c)});
        at += length;
    }
}

// The indexes of the word's stressed vowels into scratch.stressed; scratch.letters holds the
// word's letters.
void findStresses(std::string_view word, const StressedSpellings& variants, StressWordScratch& scratch)
{
    scratch.stressed.clear();
    const auto& letters = scratch.letters;
    bool lower = false;
    std::size_t capitalVowels = 0;
    const auto capitalVowel = [](char32_t c) { return isUpperCyrillic(c) && isCyrillicVowel(c); };
    for (const auto& letter : letters) {
        lower = lower || isLowerLetter(letter.value);
        capitalVowels += capitalVowel(letter.value) ? 1 : 0;
    }
    // A word in capitals tells nothing about its stress, whatever the list holds.
    if (!lower)
        return;
    // A capital vowel beside another capital is part of an abbreviation (КамАЗ, МегаФОН), unless
    // that capital is the word's first letter (ВИна at a sentence's start).
    for (std::size_t i = 1; i < letters.size(); ++i) {
        // Starting at index 1 leaves the first letter out, since a capital there reads as a
        // sentence start. In 'замОк' the О at index 3 has 'м' before and 'к' after, neither a
        // capital, so it is stressed. In 'КамАЗ' the 'З' after А rules it out.
        if (!capitalVowel(letters[i].value))
            continue;
        const bool before = i == 1 || !isUpperLetter(letters[i - 1].value);
        const bool after = i + 1 == letters.size() || !isUpperLetter(letters[i + 1].value);
        if (before && after)
            scratch.stressed.push_back(i);
    }
    // The positions found are kept only when hasInnerCapitalStress accepts the word.
    if (!scratch.stressed.empty() && !hasInnerCapitalStress(word))
        scratch.stressed.clear();
    // A variant of the list has every capital vowel stressed; the list is asked only when that
    // would add one.
    if (scratch.stressed.size() == capitalVowels || !variants.contains(word))
        return;
    // Here every capital vowel replaces the positions found, the first letter included. 'Атлас'
    // among the variants gets its А stressed, though the scan above skips index 0.
    scratch.stressed.clear();
    for (std::size_t i = 0; i < letters.size(); ++i)
        if (capitalVowel(letters[i].value))
            scratch.stressed.push_back(i);
}

void appendStressed(std::string& out, char32_t vowel, StressNotation notation)
{
    const char32_t lower = lowerCyrillic(vowel);
    // 'ё' needs no sign, so Plus and Acute just write it in lower case; Capital writes the vowel
    // as given.
    if (lower == U'ё' || notation == StressNotation::Capital) {
        appendCodePoint(out, notation == StressNotation::Capital ? vowel : lower);
        return;
    }
    if (notation == StressNotation::Plus)
        out += '+';
    appendCodePoint(out, lower);
    if (notation == StressNotation::Acute)
        appendCodePoint(out, CombiningAcute);
}

} // namespace

bool isPlusMarkAt(std::string_view text, std::size_t at)
{
    if (text[at] != '+' || !isCyrillicVowelAt(text, at + 1))
        return false;
    // After a Latin letter or a digit the sign is part of a formula: x+а, 2+а.
    const unsigned char before = at > 0 ? static_cast<unsigned char>(text[at - 1]) : 0;
    // `at` must lie inside the text. Only the single byte before is tested, so a '+' at the text's
    // start or after a multibyte letter counts as a mark.
    return !((before >= '0' && before <= '9') || (before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z'));
}

bool isStressMarkAt(std::string_view text, std::size_t at)
{
    if (text[at] == '+')
        return isPlusMarkAt(text, at);
    // Otherwise only the character before `at` decides: it must be a Cyrillic vowel as
    // isCyrillicVowel judges it.
    const std::int32_t before = codePointBefore(text, at);
    return before >= 0 && isCyrillicVowel(static_cast<char32_t>(before));
}

std::size_t stressWordStart(std::string_view text, std::size_t at, bool withPlusSigns)
{
    while (at > 0) {
        const std::int32_t c = codePointBefore(text, at);
        // A '+' is taken only when it marks the vowel starting at `at`. A negative result for
        // malformed text is no letter, so it stops the walk.
        if (withPlusSigns && c == '+' && isPlusMarkAt(text, at - 1))
            at -= 1;
        else if (isLetterOrMark(c))
            at -= encodedLength(c);
        else
            break;
    }
    return at;
}

std::size_t stressWordEnd(std::string_view text, std::size_t at, bool withPlusSigns)
{
    while (at < text.size()) {
        // A stress '+' is one byte and sits inside the word, so the walk goes past it.
        if (withPlusSigns && isPlusMarkAt(text, at)) {
            at += 1;
            continue;
        }
        const std::int32_t c = codePointAt(text, at);
        if (!isLetterOrMark(c))
            break;
        at += encodedLength(c);
    }
    return at;
}

bool writeWordStresses(std::string_view word, StressNotation notation, const StressedSpellings& variants,
                       StressWordScratch& scratch)
{
    decodeLetters(word, scratch);
    findStresses(word, variants, scratch);
    if (scratch.stressed.empty())
        return false;
    scratch.written.clear();
    std::size_t copied = 0;
    // Indices come from findStresses in increasing order, so copied only grows. For 'замОк' in
    // Plus it copies 'зам', writes '+о', then copies 'к'.
    for (const std::size_t index : scratch.stressed) {
        const auto& letter = scratch.letters[index];
        scratch.written.append(word, copied, letter.offset - copied);
        appendStressed(scratch.written, letter.value, notation);
        copied = letter.offset + letter.length;
    }
    scratch.written.append(word, copied);
    return true;
}

std::size_t countWordStresses(std::string_view word, const StressedSpellings& variants, StressWordScratch& scratch)
{
    decodeLetters(word, scratch);
    findStresses(word, variants, scratch);
    return scratch.stressed.size();
}

std::optional<StressNotation> readWordStresses(std::string_view word, const StressedSpellings& variants,
                                               StressWordScratch& scratch)
{
    std::string& capitals = scratch.capitals;
    capitals.clear();
    std::size_t pluses = 0;
    std::size_t acutes = 0;
    bool plusPending = false;
    std::size_t lastVowel = std::string::npos;  // where the vowel just taken starts in `capitals`
    bool lastVowelMarked = false;
    for (std::size_t at = 0; at < word.size();) {
        if (isPlusMarkAt(word, at)) {
            if (plusPending)
                return std::nullopt;
            plusPending = true;
            ++at;
            continue;
        }
        const std::int32_t c = codePointAt(word, at);
        const std::size_t length = c < 0 ? 1 : encodedLength(c);
        // An acute with no vowel just before it falls through and is kept as text.
        if (c == static_cast<std::int32_t>(CombiningAcute) && lastVowel != std::string::npos) {
            // An acute after a vowel that is already marked, or a capital one, cannot be
            // written back as it stands.
            if (lastVowelMarked || !isLowerCyrillic(codePointAt(capitals, lastVowel)))
                return std::nullopt;
            const auto vowel = static_cast<char32_t>(codePointAt(capitals, lastVowel));
            // The vowel is the last thing in capitals, so erasing from its start removes only that
            // vowel before its capital form goes in.
            capitals.erase(lastVowel);
            appendCodePoint(capitals, upperCyrillic(vowel));
            lastVowelMarked = true;
            ++acutes;
            at += length;
            continue;
        }
        lastVowel = std::string::npos;
        if (c >= 0 && isCyrillicVowel(static_cast<char32_t>(c))) {
            lastVowel = capitals.size();
            // A vowel right after a '+' counts as marked, so an acute after it is refused.
            lastVowelMarked = plusPending;
            if (plusPending) {
                if (!isLowerCyrillic(static_cast<char32_t>(c)))
                    return std::nullopt;
                appendCodePoint(capitals, upperCyrillic(static_cast<char32_t>(c)));
                plusPending = false;
                ++pluses;
                at += length;
                continue;
            }
        }
        capitals.append(word, at, length);
        at += length;
    }
    // A word with no marks, or with both kinds, is not read: each word keeps to one notation.
    if (plusPending || (pluses > 0) == (acutes > 0))
        return std::nullopt;
    const StressNotation notation = pluses > 0 ? StressNotation::Plus : StressNotation::Acute;
    // This is set before writeWordStresses, which leaves marks alone and fills only letters,
    // stressed and written.
    scratch.marks = pluses + acutes;
    // The word is read only when writing it again gives it back byte for byte.
    // The marks gone, the word is one run of letters.
    if (!writeWordStresses(capitals, notation, variants, scratch) || scratch.written != word)
        return std::nullopt;
    // For example, 'з+амок' reads to 'замОк', writes back as 'з+амок' and is accepted as Plus.
    return notation;
}

} // namespace verbonik
