#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// The pronunciation index: lines "grapheme=phoneme" in the order they were added, duplicates
// kept. A line's name is its text before the first "="; look-ups by name are hashed, exact
// and case-sensitive, on at most the first 255 bytes of the name, and yield the last line of
// that name, so a later dictionary (or a later lexeme) wins over an earlier one.
//
// The lines live in one text, each followed by a line feed (the index file's own text); a
// line costs its bytes and at most `LineOverhead` bytes more.
class PLSIndex {
public:
    static constexpr std::size_t NameBytes = 255;
    // Its end (8 bytes) and its share of the table (at most 32: four slots of 8 bytes a name).
    static constexpr std::size_t LineOverhead = 40;

    // An index of the lines of `text`, each followed by a line feed, taken whole.
    static PLSIndex fromText(std::string text);

    void append(std::string_view line);
    void clear();
    std::size_t count() const { return ends_.size(); }
    std::string_view line(std::size_t index) const;
    // Every line followed by a line feed.
    std::string_view text() const { return text_; }

    // The index of the last line named `name`, or -1.
    long indexOfName(std::string_view name) const;
    // The value of the last line named `name` (its text after the first "="), if any.
    std::optional<std::string_view> valueOf(std::string_view name) const;

    // The text before the first "=" (the whole line when it has none), and after it.
    static std::string_view nameOf(std::string_view line);
    static std::string_view valueOfLine(std::string_view line);

private:
    static std::string_view key(std::string_view name) { return name.substr(0, NameBytes); }
    // Makes line `number` the one its name finds, unless a later line of that name is there
    // (a line without "=" has no name).
    void enter(std::uint32_t number);
    void rehash(std::size_t size);

    std::string text_;
    std::vector<std::uint64_t> ends_;   // where each line's line feed stands in `text_`
    // Open addressing: the slot of a name holds its hash (high half) and its line's number + 1
    // (low half), so the table grows and most probes pass without reading lines; 0 is a free
    // slot. A power of two in size, at most half full.
    using Slot = std::uint64_t;
    static Slot slotOf(std::uint32_t hash, std::uint32_t number) { return Slot{hash} << 32 | (number + 1u); }
    static std::uint32_t hashIn(Slot slot) { return static_cast<std::uint32_t>(slot >> 32); }
    static std::uint32_t numberIn(Slot slot) { return static_cast<std::uint32_t>(slot) - 1; }
    std::vector<Slot> slots_;
    std::size_t named_ = 0;  // names in the table
};

} // namespace verbonik
