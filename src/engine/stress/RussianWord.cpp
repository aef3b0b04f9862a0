/*
 * Reads, writes and tests Russian letters directly as their two-byte UTF-8 sequences, with no
 * general decoder. The lead byte D0 or D1 and the second byte give the letter's place in the
 * alphabet. Folding, stress-sign removal and vowel counting all walk a word two bytes per Russian
 * letter and one byte for anything else.
 */
#include "stress/RussianWord.h"

namespace verbonik {

char32_t russianLetterAt(std::string_view word, std::size_t at)
{
    // Both bytes must lie inside the view, so a lone lead byte at the end, or an offset past the
    // end, gives 0.
    if (at + 1 >= word.size())
        return 0;
    const auto lead = static_cast<unsigned char>(word[at]);
    const auto next = static_cast<unsigned char>(word[at + 1]);
    if (lead == 0xD0) {
        if (next >= 0x90 && next <= 0xAF)  // А..Я
            return U'а' + (next - 0x90);
        if (next >= 0xB0 && next <= 0xBF)  // а..п
            return U'а' + (next - 0xB0);
        if (next == 0x81)  // Ё
            return U'ё';
    } else if (lead == 0xD1) {
        if (next >= 0x80 && next <= 0x8F)  // р..я
            return U'р' + (next - 0x80);
        if (next == 0x91)  // ё
            return U'ё';
    }
    return 0;
}

bool isRussianVowelLetter(char32_t letter)
{
    // Only lower-case code points match, as russianLetterAt returns them; a capital code point
    // gives false.
    switch (letter) {
    case U'а': case U'е': case U'ё': case U'и': case U'о':
    case U'у': case U'ы': case U'э': case U'ю': case U'я':
        return true;
    default:
        return false;
    }
}

bool isCapitalRussianLetterAt(std::string_view word, std::size_t at)
{
    // Capitals are D0 81 and D0 90..AF.
    return at + 1 < word.size() && word[at] == '\xD0' &&
           (word[at + 1] == '\x81' || (static_cast<unsigned char>(word[at + 1]) >= 0x90 &&
                                       static_cast<unsigned char>(word[at + 1]) <= 0xAF));
}

void appendRussianLetter(std::string& out, char32_t letter, bool capital)
{
    if (letter == U'ё') {
        out += capital ? "\xD0\x81" : "\xD1\x91";
        return;
    }
    // The letter must be one of а..я. Index 0..15 (а..п) goes under D0, 16..31 (р..я) goes under
    // D1, and capitals take D0 with 0x90 plus the index. For 'с', index 17, lower case gives D1
    // 81.
    const unsigned index = static_cast<unsigned>(letter - U'а');  // 0..31
    if (capital) {
        out += '\xD0';
        out += static_cast<char>(0x90 + index);
    } else if (index < 16) {
        out += '\xD0';
        out += static_cast<char>(0xB0 + index);
    } else {
        out += '\xD1';
        out += static_cast<char>(0x80 + index - 16);
    }
}

bool foldRussianWord(std::string_view word, std::string& folded)
{
    folded.clear();
    bool afterLetter = false;
    for (std::size_t at = 0; at < word.size();) {
        // A hyphen must follow a letter and be followed by more text; afterLetter is cleared after
        // it, so a leading '-' or a doubled '--' fails too.
        if (word[at] == '-') {
            // A hyphen joins two letters.
            if (!afterLetter || at + 1 == word.size())
                return false;
            folded += '-';
            afterLetter = false;
            ++at;
            continue;
        }
        const char32_t letter = russianLetterAt(word, at);
        if (letter == 0)
            return false;
        // 'Ёлка' folds to 'елка', so capital, dotted and plain spellings share one key.
        appendRussianLetter(folded, letter == U'ё' ? U'е' : letter, false);
        afterLetter = true;
        at += 2;
    }
    // An empty word gives false here.
    return afterLetter;
}

namespace {
constexpr std::string_view Acute = "\xCC\x81";
} // namespace

bool hasStressSign(std::string_view word)
{
    return word.find('+') != std::string_view::npos || word.find(Acute) != std::string_view::npos;
}

std::string withoutStressSigns(std::string_view word)
{
    std::string bare;
    bare.reserve(word.size());
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (word[at] == '+')
            continue;
        if (word.substr(at, Acute.size()) == Acute) {
            // The acute's first byte is skipped here and its second by the loop's own increment.
            ++at;
            continue;
        }
        bare += word[at];
    }
    return bare;
}

std::size_t russianVowelCount(std::string_view word)
{
    std::size_t vowels = 0;
    for (std::size_t at = 0; at < word.size(); ++at)
        if (const char32_t letter = russianLetterAt(word, at); letter != 0) {
            vowels += isRussianVowelLetter(letter) ? 1 : 0;
            // Steps over the second byte of a Russian letter; all other bytes are passed one at a
            // time.
            ++at;
        }
    return vowels;
}

} // namespace verbonik
