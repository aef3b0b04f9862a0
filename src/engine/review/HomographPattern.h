#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// The replacement expression for PCRE2: `\s` also matches the characters of `extraSpaceChars`
// (hyphen, double quote, round brackets by default), and in a bracket range а-я also covers
// ё, А-Я also Ё, and а-Я every Russian letter.
std::string translatePattern(std::string_view pattern, std::string_view extraSpaceChars);

} // namespace verbonik
