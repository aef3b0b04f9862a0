#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// One change of a text: the `length` bytes at byte `start` give way to `replacement`.
struct TextEdit {
    std::size_t start = 0;
    std::size_t length = 0;
    std::string replacement;

    bool operator==(const TextEdit&) const = default;
};

// Changes of one text, in the order of their places, none overlapping another; each place is
// counted in the text before any of them is made. Making them from the last to the first
// keeps every place right, so a text view can take them one by one and a caret elsewhere
// stays on its character.
using TextEdits = std::vector<TextEdit>;

// The text with the edits made.
std::string applyEdits(std::string_view text, const TextEdits& edits);

} // namespace verbonik
