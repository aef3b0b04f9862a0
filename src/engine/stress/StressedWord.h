#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// True for a Cyrillic vowel of either case, "ё" and "Ё" included.
bool isCyrillicVowel(char32_t codePoint);

// A word carries a stress written as a capital vowel when an upper-case Cyrillic vowel stands
// after its first letter and the word also has a lower-case letter: "замОк", "ВИна", "кто-тО".
// A capitalised word ("Вина") and a word in capitals ("ВИНА") tell nothing about their stress.
bool hasInnerCapitalStress(std::string_view word);

// A word carries a stress when it has an inner capital vowel, or when it is written exactly as
// one of the stressed variants of its homograph ("Атлас" where the list has "Атлас").
bool carriesStress(std::string_view word, const std::vector<std::string>& variants);

} // namespace verbonik
