#include "speech/Notes.h"

#include "document/FindText.h"
#include "speech/CheckAbzac.h"
#include "text/CaseMapping.h"
#include "text/Trim.h"
#include "text/Utf8.h"

#include <charconv>

namespace verbonik {
namespace {

std::optional<long long> integerOf(std::string_view text)
{
    long long value = 0;
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || begin == end)
        return std::nullopt;
    return value;
}

} // namespace

std::string noteMarker(std::size_t number)
{
    return "[" + std::to_string(number) + "]";
}

NoteMarkers countNoteMarkers(std::string_view text)
{
    NoteMarkers markers;
    std::size_t position = 1;
    for (std::size_t n = 1;; ++n) {
        const std::size_t hit = findInText(text, noteMarker(n), static_cast<long>(position), true);
        if (hit == 0)
            break;
        markers.count = n;
        markers.last = hit;
        position = hit + 1;
    }
    return markers;
}

std::size_t notesSectionStart(std::string_view text, std::size_t after)
{
    const std::size_t notes = findInText(toLowerUtf8(text), "notes", static_cast<long>(after), true);
    if (notes > 0)
        return notes;
    return findInText(text, "Примечания", static_cast<long>(after), true);
}

Lines readNotes(std::string_view section)
{
    Lines notes;
    std::optional<long long> pendingNumber;
    bool heading = true;
    for (const std::string& raw : splitLines(section)) {
        const std::string_view line = trimForSpeech(raw);
        if (line.empty())
            continue;
        if (heading) {
            notes.emplace_back(line);
            heading = false;
            continue;
        }
        if (pendingNumber) {
            notes.push_back(noteMarker(static_cast<std::size_t>(*pendingNumber)) + "=" + std::string(line));
            pendingNumber.reset();
            continue;
        }
        if (const auto number = integerOf(line); number && *number > 0) {
            pendingNumber = number;
            continue;
        }
        // "[n] text"
        const std::size_t close = line.find("] ");
        if (line.front() == '[' && close != std::string_view::npos) {
            if (const auto number = integerOf(line.substr(1, close - 1)); number && *number > 0) {
                notes.push_back(noteMarker(static_cast<std::size_t>(*number)) + "=" + std::string(line.substr(close + 2)));
                continue;
            }
        }
        notes.emplace_back(line);
    }
    return notes;
}

std::optional<std::string> noteText(const Lines& notes, std::size_t number)
{
    const std::string name = noteMarker(number) + "=";
    for (const std::string& line : notes)
        if (line.compare(0, name.size(), name) == 0)
            return line.substr(name.size());
    return std::nullopt;
}

NoteWrapping noteWrapping(int item)
{
    switch (item) {
    case 0: return {" [примечание: ", " - конец примечания]"};
    case 1: return {" [примечание: ", "]"};
    case 2: return {" [", "]"};
    default: return {};
    }
}

} // namespace verbonik
