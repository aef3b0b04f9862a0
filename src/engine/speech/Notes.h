#pragma once

#include "text/Lines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// The marker of note `number` in the text: "[number]".
std::string noteMarker(std::size_t number);

// The markers "[1]", "[2]", … found one after the other from the start: their number and
// where (character position from 1) the last one stands.
struct NoteMarkers {
    std::size_t count = 0;
    std::size_t last = 0;
};
NoteMarkers countNoteMarkers(std::string_view text);

// Where the notes section begins after character `after`: the first "notes" in any case,
// else the first "Примечания"; 0 when there is none.
std::size_t notesSectionStart(std::string_view text, std::size_t after);

// The notes of the section as name-value lines "[n]=text" (the section's heading line first):
// a line that is only a number takes the next line as its text, a line beginning "[n] " is
// one note; the note's own text stays as written. Blank lines are dropped.
Lines readNotes(std::string_view section);

// The text of note `number`, or nothing.
std::optional<std::string> noteText(const Lines& notes, std::size_t number);

// The three spoken forms of the dialog (item 0 to 2): the text before and after a note.
struct NoteWrapping {
    std::string before;
    std::string after;
};
NoteWrapping noteWrapping(int item);

} // namespace verbonik
