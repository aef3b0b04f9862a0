#include "speech/Notes.h"

#include "speech/CheckAbzac.h"
#include "text/AsciiCase.h"
#include "text/CaseMapping.h"
#include "text/Trim.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace verbonik {

std::string noteMarker(std::size_t number)
{
    return "[" + std::to_string(number) + "]";
}

namespace {

constexpr std::size_t None = std::string_view::npos;

std::optional<long long> integerOf(std::string_view text)
{
    long long value = 0;
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || begin == end)
        return std::nullopt;
    return value;
}

// The name of a name-value line "[n]=text", "[n]", when it is one.
std::optional<std::string_view> noteNameOf(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals < 3 || line.front() != '[' || line[equals - 1] != ']')
        return std::nullopt;
    const auto number = integerOf(line.substr(1, equals - 2));
    const std::string_view name = line.substr(0, equals);
    if (!number || *number <= 0 || noteMarker(static_cast<std::size_t>(*number)) != name)
        return std::nullopt;
    return name;
}

// "notes" in any case. No letter outside ASCII lower-cases to one of its letters, so the
// bytes can be compared as they stand.
std::size_t findNotesWord(std::string_view text, std::size_t from)
{
    constexpr std::string_view Word = "notes";
    for (std::size_t at = from; at + Word.size() <= text.size(); ++at)
        if (equalIgnoringAsciiCase(text.substr(at, Word.size()), Word))
            return at;
    return None;
}

std::size_t lineStartOf(std::string_view text, std::size_t at)
{
    const std::size_t lineFeed = at == 0 ? None : text.rfind('\n', at - 1);
    return lineFeed == None ? 0 : lineFeed + 1;
}

// The first line from byte `from` on that `isHeading` accepts: where it begins, or None.
template <typename Heading>
std::size_t firstHeadingLine(std::string_view text, std::size_t from, Heading isHeading)
{
    for (std::size_t at = lineStartOf(text, from); at < text.size();) {
        const std::size_t lineFeed = text.find('\n', at);
        const std::size_t end = lineFeed == None ? text.size() : lineFeed;
        if (at >= from && isHeading(trimForSpeech(text.substr(at, end - at))))
            return at;
        at = end + 1;
    }
    return None;
}

// The line the FB2 import writes where a book's notes begin.
bool isNotesLine(std::string_view trimmed)
{
    return equalIgnoringAsciiCase(trimmed, "notes");
}

bool isNotesTitle(std::string_view trimmed)
{
    if (!trimmed.empty() && (trimmed.back() == ':' || trimmed.back() == '.'))
        trimmed.remove_suffix(1);
    // Cheap test first: the title is ten Cyrillic letters.
    return trimmed.size() == 20 && toLowerUtf8(trimmed) == "примечания";
}

// Back from the section's heading over the blanks before it on its line and over the blank
// lines before that; the line feed that ends the last line of text stays.
std::size_t removalStartOf(std::string_view text, std::size_t section)
{
    std::size_t start = lineStartOf(text, section);
    if (!trimControlAndSpace(text.substr(start, section - start)).empty())
        return section;
    while (start > 0) {
        const std::size_t previous = lineStartOf(text, start - 1);
        if (!trimControlAndSpace(text.substr(previous, start - 1 - previous)).empty())
            break;
        start = previous;
    }
    return start;
}

// The text being changed: what lies before the gap is held changed, what lies after it is
// the original, read in place.
class NotesInserter {
public:
    NotesInserter(std::string_view original) : rest_(original) {}

    // Where `needle` is found from byte `from` on, in the text as changed so far.
    std::size_t find(std::string_view needle, std::size_t from) const
    {
        const std::size_t inDone = done_.find(needle, from);
        if (inDone != std::string::npos)
            return inDone;
        // Across the gap.
        const std::size_t overlap = needle.size() - 1;
        const std::size_t tailStart = std::max(from, done_.size() > overlap ? done_.size() - overlap : 0);
        if (tailStart < done_.size()) {
            const std::string across = done_.substr(tailStart) + std::string(rest_.substr(0, overlap));
            const std::size_t hit = across.find(needle);
            if (hit != std::string::npos)
                return tailStart + hit;
        }
        const std::size_t inRest = rest_.find(needle, from > done_.size() ? from - done_.size() : 0);
        return inRest == std::string_view::npos ? None : done_.size() + inRest;
    }

    // Replaces `length` bytes at `at` of the text as changed so far.
    void replace(std::size_t at, std::size_t length, const std::string& replacement)
    {
        const std::size_t original = originalPlace(at, length);
        if (at + length > done_.size()) {
            // The gap moves past the replaced bytes.
            const std::size_t taken = at + length - done_.size();
            done_.append(rest_.substr(0, taken));
            rest_.remove_prefix(taken);
            gap_ += taken;
        }
        done_.replace(at, length, replacement);
        if (original == None) {
            tangled_ = true;
            return;
        }
        TextEdit edit{original, length, replacement};
        if (edits_.empty() || edits_.back().start < original) {
            edits_.push_back(std::move(edit));
            return;
        }
        auto place = edits_.begin();
        while (place->start < original)
            ++place;
        edits_.insert(place, std::move(edit));
    }

    // The edits of the original text that give the text as changed; where a replacement took
    // in what an earlier one had put in, one edit for the whole of it.
    TextEdits edits(std::string_view original) &&
    {
        if (!tangled_)
            return std::move(edits_);
        done_.append(rest_);
        return {TextEdit{0, original.size(), std::move(done_)}};
    }

private:
    // The byte of the original text where bytes `at` to `at + length` of the changed text
    // came from unchanged, or None when they touch something already replaced.
    std::size_t originalPlace(std::size_t at, std::size_t length) const
    {
        if (at >= done_.size()) {
            return gap_ + (at - done_.size());
        }
        std::size_t stretchStart = 0;  // in the changed text
        long long shift = 0;           // changed place minus original place
        for (const TextEdit& edit : edits_) {
            const std::size_t editAt = static_cast<std::size_t>(static_cast<long long>(edit.start) + shift);
            if (at >= stretchStart && at + length <= editAt)
                return static_cast<std::size_t>(static_cast<long long>(at) - shift);
            stretchStart = editAt + edit.replacement.size();
            shift += static_cast<long long>(edit.replacement.size()) - static_cast<long long>(edit.length);
        }
        return at >= stretchStart ? static_cast<std::size_t>(static_cast<long long>(at) - shift) : None;
    }

    std::string done_;
    std::string_view rest_;
    std::size_t gap_ = 0;  // where the rest begins in the original
    TextEdits edits_;
    bool tangled_ = false;
};

} // namespace

NoteMarkers countNoteMarkers(std::string_view text, std::size_t limit)
{
    text = text.substr(0, limit);
    NoteMarkers markers;
    std::size_t from = 0;
    for (std::size_t n = 1;; ++n) {
        const std::size_t hit = text.find(noteMarker(n), from);
        if (hit == None)
            break;
        markers.count = n;
        markers.last = hit;
        from = hit + 1;
    }
    return markers;
}

std::optional<std::size_t> notesSectionStart(std::string_view text, std::size_t after)
{
    std::size_t start = findNotesWord(text, after);
    if (start == None)
        start = text.find("Примечания", after);
    return start == None ? std::nullopt : std::optional<std::size_t>(start);
}

Lines readNotes(std::string_view section)
{
    Lines notes;
    std::optional<long long> pendingNumber;
    bool heading = true;
    forEachLine(section, [&](std::string_view raw) {
        const std::string_view line = trimForSpeech(raw);
        if (line.empty())
            return;
        if (heading) {
            notes.emplace_back(line);
            heading = false;
            return;
        }
        if (pendingNumber) {
            notes.push_back(noteMarker(static_cast<std::size_t>(*pendingNumber)) + "=" + std::string(line));
            pendingNumber.reset();
            return;
        }
        if (const auto number = integerOf(line); number && *number > 0) {
            pendingNumber = number;
            return;
        }
        // "[n] text"
        const std::size_t close = line.find("] ");
        if (line.front() == '[' && close != std::string_view::npos) {
            if (const auto number = integerOf(line.substr(1, close - 1)); number && *number > 0) {
                notes.push_back(noteMarker(static_cast<std::size_t>(*number)) + "=" + std::string(line.substr(close + 2)));
                return;
            }
        }
        notes.emplace_back(line);
    });
    return notes;
}

std::optional<std::string> noteText(const Lines& notes, std::size_t number)
{
    const std::string name = noteMarker(number);
    for (const std::string& line : notes)
        if (noteNameOf(line) == name)
            return line.substr(name.size() + 1);
    return std::nullopt;
}

std::optional<NotesInText> findNotes(std::string_view text)
{
    const std::size_t first = text.find(noteMarker(1));
    if (first == None)
        return std::nullopt;
    NotesInText found;
    // The import's "notes" line ends the book's own text: no marker counts after it.
    const std::size_t notesLine = firstHeadingLine(text, first, isNotesLine);
    found.markers = countNoteMarkers(text, notesLine);
    std::size_t section = notesLine;
    if (section == None)
        section = firstHeadingLine(text, found.markers.last + 1, isNotesTitle);
    if (section == None)
        section = notesSectionStart(text, found.markers.last).value_or(None);
    if (section == None)
        return std::nullopt;
    found.section = section;
    found.removalStart = removalStartOf(text, section);
    found.notes = readNotes(text.substr(section));
    for (const std::string& line : found.notes)
        if (noteNameOf(line))
            ++found.noteCount;
    return found;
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

TextEdits noteInsertionEdits(std::string_view text, const NotesInText& notes, const NoteWrapping& wrapping)
{
    std::unordered_map<std::string_view, std::string_view> texts;  // "[n]" to its note, the first one
    for (const std::string& line : notes.notes)
        if (const auto name = noteNameOf(line))
            texts.emplace(*name, std::string_view(line).substr(name->size() + 1));
    const std::string_view before = text.substr(0, notes.section);
    NotesInserter inserter(before);
    std::size_t from = 0;
    for (std::size_t k = 1; k <= notes.notes.size(); ++k) {
        const std::string marker = noteMarker(k);
        const std::size_t hit = inserter.find(marker, from);
        from = hit == None ? 0 : hit + 1;
        const auto note = texts.find(marker);
        if (hit != None && note != texts.end())
            inserter.replace(hit, marker.size(), wrapping.before + std::string(note->second) + wrapping.after);
    }
    return std::move(inserter).edits(before);
}

std::optional<std::size_t> notesSectionLine(std::string_view text)
{
    std::size_t section = firstHeadingLine(text, 0, isNotesLine);
    if (section == None && text.find(noteMarker(1)) != None)
        section = firstHeadingLine(text, countNoteMarkers(text).last + 1, isNotesTitle);
    if (section == None)
        return std::nullopt;
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(section), '\n'));
}

} // namespace verbonik
