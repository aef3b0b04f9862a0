/*
 * Finds words that hold characters outside a Russian character set and rewrites Latin look-alike
 * letters as Cyrillic ones. foreignWords splits lines into words and keeps each word with a
 * character that TestChar rejects. mixesLatinAndCyrillic uses ICU script data to tell words mixing
 * both alphabets from words wholly in another one. The ticked words then go through
 * ForeignWordPass, or foreignWordEdits for the whole list, which walks the text once in list order
 * and makes an edit at each hit, with ReplaceLatChar giving the replacement.
 */
#include "cleanup/ForeignLetters.h"

#include "text/Delimiters.h"
#include "text/FindBytes.h"
#include "text/Trim.h"
#include "text/Utf8.h"
#include "text/Words.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <array>

namespace verbonik {
namespace {

// Each sign here is a multi-byte UTF-8 character, so TestChar walks this string one character at a
// time rather than searching its bytes.
constexpr std::string_view RussianSigns = "№…„“’—–«»\xC2\xAD\xC2\xA0";
constexpr std::string_view AsciiSigns = " !\"#$%&()*+,-/;<=>?@[\\]_`{|}~";

const DelimiterSet& foreignWordDelimiters()
{
    // '-' is a delimiter here, unlike in the name and spaced-word sets, so each part of a
    // hyphenated word is checked on its own.
    static const DelimiterSet set(true, " \"'(),-./:;[\\]`{}");
    return set;
}

} // namespace

bool TestChar(std::string_view character)
{
    // A single byte is ASCII: only digits and the listed signs pass, so every Latin letter fails.
    if (character.size() == 1) {
        const char c = character[0];
        return (c >= '0' && c <= '9') || AsciiSigns.find(c) != std::string_view::npos;
    }
    if (character.size() == 2) {
        const auto lead = static_cast<unsigned char>(character[0]);
        const auto next = static_cast<unsigned char>(character[1]);
        // U+0410..U+044F, U+0401, U+0451.
        if (lead == 0xD0 && ((next >= 0x90 && next <= 0xBF) || next == 0x81))
            return true;
        if (lead == 0xD1 && ((next >= 0x80 && next <= 0x8F) || next == 0x91))
            return true;
    }
    // A whole character of the list: the signs are two or three bytes long.
    for (std::size_t at = 0; at < RussianSigns.size();) {
        const std::size_t length = utf8CharLength(static_cast<unsigned char>(RussianSigns[at]));
        if (RussianSigns.substr(at, length) == character)
            return true;
        at += length;
    }
    return false;
}

std::string ReplaceLatChar(std::string_view word)
{
    // Built once: the index is an ASCII byte, and an empty entry means that byte has no
    // look-alike.
    static const std::array<std::string_view, 128> table = [] {
        std::array<std::string_view, 128> t{};
        const std::pair<char, std::string_view> pairs[] = {
            {'a', "а"}, {'c', "с"}, {'e', "е"}, {'k', "к"}, {'n', "п"}, {'o', "о"}, {'p', "р"}, {'u', "и"},
            {'x', "х"}, {'y', "у"}, {'A', "А"}, {'B', "В"}, {'C', "С"}, {'E', "Е"}, {'H', "Н"}, {'K', "К"},
            {'M', "М"}, {'O', "О"}, {'P', "Р"}, {'T', "Т"}, {'X', "Х"}, {'Y', "У"}};
        for (const auto& [latin, cyrillic] : pairs)
            t[static_cast<unsigned char>(latin)] = cyrillic;
        return t;
    }();
    std::string result;
    // Each replaced letter grows by one byte, one byte in ASCII against two for the Cyrillic
    // letter, so a little room beyond the word's size is reserved.
    result.reserve(word.size() + 8);
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 128 and above, which include every byte of a multi-byte character, are copied
        // unchanged, so Cyrillic text passes through as it is.
        if (byte < 128 && !table[byte].empty())
            result += table[byte];
        else
            result += c;
    }
    return result;
}

Lines foreignWords(const Lines& lines)
{
    Lines found;
    for (const std::string& line : lines) {
        forEachWord(line, foreignWordDelimiters(), [&found](std::string_view word, std::size_t) {
            // Trimming first keeps leading or trailing controls from marking a word as foreign.
            const std::string_view trimmed = trimControlAndSpace(word);
            for (std::size_t at = 0; at < trimmed.size();) {
                const std::size_t length = utf8CharLength(static_cast<unsigned char>(trimmed[at]));
                if (!TestChar(trimmed.substr(at, length))) {
                    // A word is recorded once, at its first foreign character, and the scan of
                    // that word stops there.
                    found.emplace_back(trimmed);
                    return;
                }
                at += length;
            }
        });
    }
    return found;
}

bool mixesLatinAndCyrillic(std::string_view word)
{
    bool latin = false;
    bool cyrillic = false;
    for (std::size_t at = 0; at < word.size(); at += utf8CharLength(static_cast<unsigned char>(word[at]))) {
        const std::int32_t c = codePointAt(word, at);
        // Invalid sequences, for which codePointAt returns a negative value, and non-letters such
        // as digits are skipped, so only letters decide the result.
        if (c < 0 || !u_isalpha(c))
            continue;
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(c, &status);
        latin = latin || script == USCRIPT_LATIN;
        cyrillic = cyrillic || script == USCRIPT_CYRILLIC;
    }
    return latin && cyrillic;
}

std::optional<TextEdit> ForeignWordPass::next(std::string_view word)
{
    // An empty word would match anywhere without advancing, so it yields nothing.
    if (word.empty())
        return std::nullopt;
    const std::size_t hit = findBytes(text_, word, from_);
    if (hit == std::string_view::npos)
        return std::nullopt;
    // The next search starts after this hit, so two ticked entries of the same word reach
    // successive occurrences.
    from_ = hit + word.size();
    return TextEdit{hit, word.size(), ReplaceLatChar(word)};
}

TextEdits foreignWordEdits(std::string_view text, const Lines& tickedWords)
{
    TextEdits edits;
    ForeignWordPass pass(text);
    for (const std::string& word : tickedWords)
        if (std::optional<TextEdit> edit = pass.next(word); edit && edit->replacement != word)
            edits.push_back(std::move(*edit));
    return edits;
}

} // namespace verbonik
