#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// A character that Windows-1251 has no code for, and the line (from 1) where it stands.
struct LostCharacter {
    std::string character;  // its UTF-8 bytes
    std::size_t line = 0;
};

// What writing a text in Windows-1251 would drop: how many characters, and the first few.
struct Windows1251Losses {
    std::size_t count = 0;
    std::vector<LostCharacter> first;
};

// The characters of UTF-8 `text` that Windows-1251 cannot write, keeping the first `keep` of
// them. A leading byte-order mark is not counted (it is left out on purpose) unless
// `skipLeadingMark` is false: the text is then a later piece of a longer one.
Windows1251Losses findWindows1251Losses(std::string_view text, std::size_t keep, bool skipLeadingMark = true);

// What the losses are, for the user: how many characters, then each kept one with its line
// ("Строка 3: «…»"), and "…" when more were found than kept.
std::string windows1251LossesText(const Windows1251Losses& losses);

} // namespace verbonik
