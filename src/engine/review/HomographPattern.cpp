/*
 * Rewrites a user's search pattern for PCRE2 in one left-to-right scan that tracks whether it
 * stands inside a bracket class. escapedForClass backslashes ASCII punctuation, both for literal
 * homographs and for the extra separators spliced into every `\s`. Letter ranges in brackets are
 * widened through russianRange.
 */
#include "review/HomographPattern.h"

#include "text/Utf8.h"

#include <cctype>

namespace verbonik {
namespace {

std::string escapedForClass(std::string_view characters)
{
    std::string escaped;
    for (char c : characters) {
        // Bytes of 128 and up (the bytes of Cyrillic letters in UTF-8) pass unescaped, so letters
        // stay literal; ".," becomes "\.\,".
        if (static_cast<unsigned char>(c) < 128 && !std::isalnum(static_cast<unsigned char>(c)))
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The Russian letters a bracket range between two letters stands for.
std::string russianRange(std::string_view from, std::string_view to)
{
    // Ё and ё lie outside the code points а..я and А..Я, so they are added to the range.
    if (from == "а" && to == "я")
        return "а-яё";
    if (from == "А" && to == "Я")
        return "А-ЯЁ";
    if ((from == "а" && to == "Я") || (from == "А" && to == "я"))
        return "а-яА-ЯёЁ";
    return std::string(from) + "-" + std::string(to);
}

} // namespace

std::string escapedForPattern(std::string_view text)
{
    return escapedForClass(text);
}

std::string translatePattern(std::string_view pattern, std::string_view extraSpaceChars)
{
    const std::string extras = escapedForClass(extraSpaceChars);
    std::string out;
    bool inClass = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            // Outside a class `\s` becomes a class of its own, "[\s" + extras + "]"; inside one
            // the extras join the open class. `\S` inside a class is copied unchanged.
            if (next == 's')
                out += inClass ? "\\s" + extras : "[\\s" + extras + "]";
            else if (next == 'S' && !inClass)
                out += "[^\\s" + extras + "]";
            else
                out.append(pattern.substr(i, 2));
            i += 2;
            continue;
        }
        if (!inClass && c == '[') {
            inClass = true;
            out += c;
            ++i;
            if (i < pattern.size() && pattern[i] == '^')
                out += pattern[i++];
            // Checked after "^", so both "[]" and "[^]" keep their "]" as a member instead of
            // closing the class.
            if (i < pattern.size() && pattern[i] == ']')  // a leading "]" is a member
                out += pattern[i++];
            continue;
        }
        if (inClass && c == ']') {
            inClass = false;
            out += c;
            ++i;
            continue;
        }
        // A whole UTF-8 character is taken, so a two-byte Cyrillic letter serves as one range end.
        const std::size_t length = utf8CharLength(static_cast<unsigned char>(c));
        // A range needs "-" followed by something other than "]": in "[а-]" the "-" stays a
        // literal member.
        if (inClass && i + length < pattern.size() && pattern[i + length] == '-' && i + length + 1 < pattern.size() &&
            pattern[i + length + 1] != ']') {
            const std::size_t toStart = i + length + 1;
            const std::size_t toLength = utf8CharLength(static_cast<unsigned char>(pattern[toStart]));
            out += russianRange(pattern.substr(i, length), pattern.substr(toStart, toLength));
            i = toStart + toLength;
            continue;
        }
        out.append(pattern.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace verbonik
