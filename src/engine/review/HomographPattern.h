#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// The search pattern a new installation starts with: the homograph stands for "$$".
inline constexpr std::string_view DefaultSearchPattern = "(^|\\s)($$)(\\b|$)";

// The replacement expression for PCRE2: `\s` also matches the characters of `extraSpaceChars`
// (the separators of the search), and in a bracket range а-я also covers ё, А-Я also Ё, and
// а-Я every Russian letter.
std::string translatePattern(std::string_view pattern, std::string_view extraSpaceChars);

// A homograph as a literal in a pattern: ASCII punctuation escaped, so a list entry never
// acts as an expression.
std::string escapedForPattern(std::string_view text);

} // namespace verbonik
