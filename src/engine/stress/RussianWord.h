#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace verbonik {

// Words of Russian letters (а-я, ё and their capitals, each two bytes in UTF-8), maybe joined
// by hyphens: the words a stress is looked up for.

// The Russian letter whose two bytes start at `word[at]`, as its lower-case code point with
// "ё" kept; 0 when no Russian letter starts there.
char32_t russianLetterAt(std::string_view word, std::size_t at);

// Whether the letter (as russianLetterAt gives it, or any code point) is a vowel of either case.
bool isRussianVowelLetter(char32_t lowerCaseLetter);

// Whether a capital Russian letter starts at `word[at]`.
bool isCapitalRussianLetterAt(std::string_view word, std::size_t at);

// Appends a Russian letter given in lower case, as a capital when `capital`.
void appendRussianLetter(std::string& out, char32_t lowerCaseLetter, bool capital);

// The word in lower case with "ё" read as "е", as the dictionaries key their forms; false,
// with `folded` unspecified, when the word holds anything but Russian letters and inner
// hyphens.
bool foldRussianWord(std::string_view word, std::string& folded);

// Whether a word holds a stress sign: "+" or the combining acute accent U+0301.
bool hasStressSign(std::string_view word);
// The word without its "+" signs and acute accents.
std::string withoutStressSigns(std::string_view word);

// The number of vowels of a word of Russian letters.
std::size_t russianVowelCount(std::string_view word);

} // namespace verbonik
