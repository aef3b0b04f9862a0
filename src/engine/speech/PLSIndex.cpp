/*
 * Keeps the index's lines in one text, with the position of each line's line feed in `ends_`, and
 * finds a line by name through an open-addressing table whose slots pack a 32-bit hash and the
 * line number + 1. fromText and append add lines, and each goes through enter, which grows the
 * table by rehash so it stays at most half full. indexOfName and valueOf probe that table and
 * compare the first NameBytes of the names read back from the lines.
 */
#include "speech/PLSIndex.h"

#include "Error.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace verbonik {
namespace {

std::uint32_t hashOf(std::string_view key)
{
    // std::hash's result cut to 32 bits, the high half of a slot; equal hashes still have their
    // names compared.
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
}

} // namespace

std::string_view PLSIndex::nameOf(std::string_view line)
{
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? line : line.substr(0, equals);
}

std::string_view PLSIndex::valueOfLine(std::string_view line)
{
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

PLSIndex PLSIndex::fromText(std::string text)
{
    PLSIndex index;
    index.text_ = std::move(text);
    // Every entry of `ends_` is a line feed's position, so a last line without one would have no
    // end.
    if (!index.text_.empty() && index.text_.back() != '\n')
        throw Error("Последняя строка индекса не окончена переводом строки");
    const auto lines = static_cast<std::size_t>(std::count(index.text_.begin(), index.text_.end(), '\n'));
    // Line numbers + 1 must fit the 32-bit low half of a slot.
    if (lines >= std::numeric_limits<std::uint32_t>::max())
        throw Error("Слишком много строк в индексе");
    index.ends_.reserve(lines);
    std::size_t named = 0;
    for (std::size_t at = 0; at < index.text_.size(); at = static_cast<std::size_t>(index.ends_.back()) + 1) {
        const std::size_t end = index.text_.find('\n', at);
        // Counts the lines with "=", the ones enter will place; duplicate names count too, which
        // can only make the table larger.
        named += std::memchr(index.text_.data() + at, '=', end - at) != nullptr;
        index.ends_.push_back(end);
    }
    // A table for all the named lines at once: it never grows on the way.
    std::size_t size = 16;
    // The smallest power of two, at least 16, that holds every named line at most half full: 20
    // named lines give 16 → 32 → 64, so no enter below has to rehash.
    while (size < 2 * named)
        size *= 2;
    index.rehash(size);
    for (std::size_t line = 0; line < lines; ++line)
        index.enter(static_cast<std::uint32_t>(line));
    return index;
}

std::string_view PLSIndex::line(std::size_t index) const
{
    // A line runs from after the previous line feed up to its own, the line feed left out.
    const std::size_t start = index == 0 ? 0 : static_cast<std::size_t>(ends_[index - 1]) + 1;
    return std::string_view(text_).substr(start, static_cast<std::size_t>(ends_[index]) - start);
}

void PLSIndex::append(std::string_view line)
{
    if (ends_.size() + 1 >= std::numeric_limits<std::uint32_t>::max())
        throw Error("Слишком много строк в индексе");
    text_.append(line);
    ends_.push_back(text_.size());
    text_ += '\n';
    enter(static_cast<std::uint32_t>(ends_.size() - 1));
}

void PLSIndex::clear()
{
    *this = PLSIndex();
}

void PLSIndex::rehash(std::size_t size)
{
    std::vector<Slot> old = std::move(slots_);
    // Entries move by the hash they hold, without reading lines: linear probing to the first free
    // slot.
    slots_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (const Slot entry : old)
        if (entry != 0)
            for (std::size_t slot = hashIn(entry) & mask;; slot = (slot + 1) & mask)
                if (slots_[slot] == 0) {
                    slots_[slot] = entry;
                    break;
                }
}

void PLSIndex::enter(std::uint32_t number)
{
    const std::string_view text = line(number);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return;
    if (slots_.empty())
        slots_.assign(16, 0);
    const std::string_view name = key(text.substr(0, equals));
    const std::uint32_t hash = hashOf(name);
    for (std::size_t mask = slots_.size() - 1, slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot entry = slots_[slot];
        if (entry == 0) {
            // A new name: the table stays at most half full.
            if (2 * (named_ + 1) > slots_.size()) {
                // E.g. 8 names in 16 slots: a ninth would make 18 > 16, so the table becomes 32
                // slots and the line is entered afresh there.
                rehash(2 * slots_.size());
                enter(number);
                return;
            }
            slots_[slot] = slotOf(hash, number);
            ++named_;
            return;
        }
        if (hashIn(entry) == hash && key(nameOf(line(numberIn(entry)))) == name) {
            // A later line of the same name wins, whatever order the lines are entered in.
            if (numberIn(entry) < number)
                slots_[slot] = slotOf(hash, number);
            return;
        }
    }
}

long PLSIndex::indexOfName(std::string_view name) const
{
    if (slots_.empty())
        return -1;
    const std::string_view wanted = key(name);
    const std::uint32_t hash = hashOf(wanted);
    // Stops at a free slot, which the half-full table always has; a matching hash alone is not
    // enough, so the stored line's name is compared too.
    for (std::size_t mask = slots_.size() - 1, slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const Slot entry = slots_[slot];
        if (hashIn(entry) == hash && key(nameOf(line(numberIn(entry)))) == wanted)
            return static_cast<long>(numberIn(entry));
    }
    return -1;
}

std::optional<std::string_view> PLSIndex::valueOf(std::string_view name) const
{
    const long index = indexOfName(name);
    if (index < 0)
        return std::nullopt;
    return valueOfLine(line(static_cast<std::size_t>(index)));
}

} // namespace verbonik
