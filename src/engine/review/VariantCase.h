#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// The variant as it is written over `occurrence`: an occurrence in capitals ("ВИНА") stays in
// capitals, whose stressed vowel is upper-case already; one with a capital first letter (a
// sentence start) keeps it ("Вина" and "вИна" give "ВИна"); otherwise the variant as listed.
std::string variantInCaseOf(std::string_view occurrence, std::string_view variant);

} // namespace verbonik
