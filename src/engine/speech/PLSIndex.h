#pragma once

#include "text/Lines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace verbonik {

// The pronunciation index: lines "grapheme=phoneme" in the order they were added, duplicates
// kept. A line's name is its text before the first "="; look-ups by name are hashed, exact
// and case-sensitive, on at most the first 255 bytes of the name, and yield the last line of
// that name, so a later dictionary (or a later lexeme) wins over an earlier one.
class PLSIndex {
public:
    static constexpr std::size_t NameBytes = 255;

    void append(std::string line);
    void clear();
    std::size_t count() const { return lines_.size(); }
    const Lines& lines() const { return lines_; }
    const std::string& line(std::size_t index) const { return lines_[index]; }

    // The index of the last line named `name`, or -1.
    long indexOfName(std::string_view name) const;
    // The value of the last line named `name` (its text after the first "="), if any.
    std::optional<std::string_view> valueOf(std::string_view name) const;

    // The text before the first "=" (the whole line when it has none), and after it.
    static std::string_view nameOf(std::string_view line);
    static std::string_view valueOfLine(std::string_view line);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    static std::string_view key(std::string_view name) { return name.substr(0, NameBytes); }

    Lines lines_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> byName_;
};

} // namespace verbonik
