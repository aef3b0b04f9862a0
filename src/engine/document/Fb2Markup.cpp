/*
 * Removes tags and decodes character references in FB2 body lines. stripTags drops each "<" up to
 * the nearest ">" on the same line and keeps a "<" that has none. decodeXmlEntities replaces named
 * and numeric references with their UTF-8 form through appendCodePoint, and copies everything else
 * byte by byte.
 */
#include "document/Fb2Markup.h"

#include "text/Utf8.h"

#include <vector>

namespace verbonik {

std::string stripTags(std::string_view text, std::size_t* tags)
{
    // For every position, where the next ">" stands before the next line feed (npos if none),
    // found in one pass from the end, so a line of many unclosed "<" stays linear.
    std::vector<std::size_t> closing(text.size() + 1, std::string_view::npos);
    // closing[i] is copied from i + 1 unless text[i] is a line feed, which leaves npos there. For
    // "a<b\n>" the "<" gets npos, so it stays in the text.
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '>')
            closing[i] = i;
        else if (text[i] != '\n')
            closing[i] = closing[i + 1];
    }
    std::string out;
    out.reserve(text.size());
    std::size_t removed = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // A "<" whose ">" lies beyond a line feed is kept as text and copied below.
        if (text[i] == '<' && closing[i] != std::string_view::npos) {
            i = closing[i] + 1;
            ++removed;
            continue;
        }
        out += text[i++];
    }
    if (tags != nullptr)
        *tags = removed;
    return out;
}

namespace {

// The character a reference stands for, or -1.
long referencedCharacter(std::string_view name)
{
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    if (name.size() < 2 || name[0] != '#')
        return -1;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // A reference with no digits, or with more than eight, is not decoded.
    if (digits.empty() || digits.size() > 8)
        return -1;
    long value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return -1;
        value = value * (hex ? 16 : 10) + digit;
    }
    // Characters XML allows.
    const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                         (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
    return allowed ? value : -1;
}

} // namespace

std::string decodeXmlEntities(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const std::size_t semicolon = text.find(';', i + 1);
            // The ";" must come within 12 bytes of the "&"; for "&#x10FFFF;" semicolon - i is 9. A
            // ";" farther off leaves the "&" as text.
            if (semicolon != std::string_view::npos && semicolon - i <= 12) {
                const long c = referencedCharacter(text.substr(i + 1, semicolon - i - 1));
                // An unknown name, or a code point XML forbids such as "&#0;", leaves the "&" as
                // text, and the scan moves on by one byte.
                if (c >= 0) {
                    appendCodePoint(out, static_cast<char32_t>(c));
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace verbonik
