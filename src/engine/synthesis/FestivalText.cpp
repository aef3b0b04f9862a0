/*
 * Turns a "+" stressed text into one that Festival's Russian voice can read, and quotes text as a
 * Scheme string literal. festivalText walks the input one code point at a time. It keeps letters
 * and digits, "+" only before a Cyrillic vowel, hyphens right after a letter, and punctuation
 * after a word. Every other character collapses into a single space. Two flags track whether the
 * output ends in a word character and whether the last kept non-space character is one.
 */
#include "synthesis/FestivalText.h"

#include "stress/StressedWord.h"
#include "text/Utf8.h"

namespace verbonik {
namespace {

bool isCyrillicLetter(std::int32_t c)
{
    // А–я in one block, plus Ё and ё, which lie outside it.
    return (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451;
}

bool isLatinLetterOrDigit(std::int32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isSentencePunctuation(std::int32_t c)
{
    return c == '.' || c == ',' || c == '!' || c == '?' || c == ';' || c == ':';
}

} // namespace

std::string festivalText(std::string_view plusText)
{
    std::string out;
    out.reserve(plusText.size());
    bool touchingWord = false;  // the last character kept is a letter or digit, right here
    bool wordBefore = false;    // the last character kept apart from spaces is one
    // Adds at most one space and never at the start, so runs of dropped characters collapse.
    // Clearing touchingWord makes a later "-" punctuation rather than a hyphen.
    const auto space = [&] {
        if (!out.empty() && out.back() != ' ')
            out += ' ';
        touchingWord = false;
    };
    for (std::size_t at = 0; at < plusText.size();) {
        const std::int32_t c = codePointAt(plusText, at);
        at += utf8CharLength(static_cast<unsigned char>(plusText[at]));
        if (isCyrillicLetter(c) || isLatinLetterOrDigit(c)) {
            appendCodePoint(out, static_cast<char32_t>(c));
            touchingWord = wordBefore = true;
        } else if (c == '+') {
            // At the end of the input next is -1, so a trailing "+" becomes a space.
            const std::int32_t next = at < plusText.size() ? codePointAt(plusText, at) : -1;
            if (next > 0 && isCyrillicVowel(static_cast<char32_t>(next))) {
                out += '+';
                touchingWord = wordBefore = false;
            } else {
                space();
            }
        } else if (c == '-' && touchingWord) {
            // Kept only directly after a letter or digit, as in "северо-запад". Clearing both
            // flags turns a second "-" into a space.
            out += '-';
            touchingWord = wordBefore = false;
        } else if (wordBefore && (isSentencePunctuation(c) || c == 0x2026 || c == 0x2014 || c == 0x2013 || c == '-')) {
            // Punctuation reads only at the end of a word: it is moved up to the word.
            if (out.back() == ' ')
                out.pop_back();
            // Ellipsis becomes "." and dashes become ",". For example, "слово - дело" first gets a
            // space, then "-" (no longer touching the word) is pulled back as ",", giving "слово,
            // дело".
            out += c == 0x2026 ? '.' : c == 0x2014 || c == 0x2013 || c == '-' ? ',' : static_cast<char>(c);
            wordBefore = false;
            space();
        } else {
            space();
        }
    }
    // Trims what nothing follows, so "слово-" ends as "слово".
    while (!out.empty() && (out.back() == ' ' || out.back() == '-'))
        out.pop_back();
    return out;
}

std::string schemeString(std::string_view text)
{
    // Only '"' and '\' are escaped with a backslash; every other byte, UTF-8 included, is copied
    // as it is.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace verbonik
