#pragma once

#include "text/Lines.h"
#include "text/TextEdits.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// The marker of note `number` in the text: "[number]".
std::string noteMarker(std::size_t number);

// The markers "[1]", "[2]", … found one after the other from the start, each after the one
// before, in the first `limit` bytes of the text: their number and the byte where the last
// one stands.
struct NoteMarkers {
    std::size_t count = 0;
    std::size_t last = 0;
};
NoteMarkers countNoteMarkers(std::string_view text, std::size_t limit = std::string_view::npos);

// Where the notes section begins after byte `after`: the first "notes" in any case, else the
// first "Примечания"; nothing when there is neither.
std::optional<std::size_t> notesSectionStart(std::string_view text, std::size_t after);

// The notes of the section as name-value lines "[n]=text" (the section's heading line first):
// a line that is only a number takes the next line as its text, a line beginning "[n] " is
// one note; the note's own text stays as written. Blank lines are dropped.
Lines readNotes(std::string_view section);

// The text of note `number`, or nothing.
std::optional<std::string> noteText(const Lines& notes, std::size_t number);

// The notes of a text and where they stand. The notes section begins at the line "notes"
// that the FB2 import writes for a book's notes, else at a line "Примечания" (any case, a
// colon or full stop after it allowed) after the last marker, else at the first "notes" or
// "Примечания" after the last marker; it runs to the end of the text. The markers are
// counted in the text before it.
struct NotesInText {
    NoteMarkers markers;
    std::size_t section = 0;       // the byte where the section's heading begins
    std::size_t removalStart = 0;  // from here to the end goes when the section is removed:
                                   // the heading's line and the blank lines before it
    Lines notes;                   // as readNotes gives them
    std::size_t noteCount = 0;     // the "[n]=" lines among them
};
// Nothing when the text has no marker or no notes section after its markers.
std::optional<NotesInText> findNotes(std::string_view text);

// The three spoken forms of the dialog (item 0 to 2): the text before and after a note.
struct NoteWrapping {
    std::string before;
    std::string after;
};
NoteWrapping noteWrapping(int item);

// Puts the notes in place of their markers, before the notes section only: for k from 1 to
// the number of lines read from the section, "[k]" is looked for from the character after
// the previous hit (after a miss, from the start) in the text as changed so far; a marker
// with a note becomes `before` + the note + `after`.
TextEdits noteInsertionEdits(std::string_view text, const NotesInText& notes, const NoteWrapping& wrapping);

// The line (counted from 0) where the notes of a text begin, for the contents: the first line
// "notes" of an imported book, else a line "Примечания" after the last marker; or nothing.
std::optional<std::size_t> notesSectionLine(std::string_view text);

} // namespace verbonik
