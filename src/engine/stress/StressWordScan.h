#pragma once

#include <cstddef>
#include <string_view>

namespace verbonik {

// The byte length of the character at text[at] when it belongs to a word (a letter of any
// alphabet, a combining mark such as the acute accent U+0301, the soft hyphen), else 0.
// Cyrillic letters are told at once; other characters above ASCII are asked of ICU.
std::size_t wordCharacterLengthSlow(std::string_view text, std::size_t at);

inline std::size_t wordCharacterLength(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80)
        return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') ? 1 : 0;
    if ((byte == 0xD0 || byte == 0xD1) && at + 1 < text.size())
        return 2;
    return wordCharacterLengthSlow(text, at);
}

// Calls `visit(word, offset)` for each word of the text in order: a run of letters (and marks)
// in which a hyphen between two letters, and a "+" before a letter, stand as well, so
// "кто-то" and "зам+ок" are one word each. Digits, blanks and punctuation end a word.
template <typename Visit>
void forEachWordToStress(std::string_view text, Visit visit)
{
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        std::size_t length = wordCharacterLength(text, at);
        if (length == 0 && text[at] == '+' && at + 1 < size && wordCharacterLength(text, at + 1) > 0)
            length = 1;
        if (length == 0) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        at += length;
        while (at < size) {
            if ((text[at] == '-' || text[at] == '+') && at + 1 < size && wordCharacterLength(text, at + 1) > 0) {
                ++at;
                continue;
            }
            length = wordCharacterLength(text, at);
            if (length == 0)
                break;
            at += length;
        }
        visit(text.substr(start, at - start), start);
    }
}

} // namespace verbonik
