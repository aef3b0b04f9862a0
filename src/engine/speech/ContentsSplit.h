#pragma once

#include "text/Lines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// One character that may stand in a Roman numeral: Latin X V M L I D C, or the Cyrillic
// look-alikes Х С М І.
bool RomanChar(std::string_view character);
// A word of at most nine characters, upper-cased, made only of Roman characters (no order
// is checked).
bool CheckRomanNumber(std::string_view word);

// A line that may begin a part, as listed in the contents dialog.
struct ContentsCandidate {
    std::string display;   // the line trimmed and cut before ! , . : ; ?
    std::size_t line = 0;  // its index in the text
};

// The first line of the text, then every heading line: a keyword first word (введение,
// пролог, книга, часть, глава, эпилог, заключение, примечания, notes, <silence), a line of
// asterisks, or a line of one word that is a number or a Roman numeral. The first line is
// listed once even when it is a heading. From line `notesLine` on the notes stand: that line
// may begin a part, no line after it (the notes' numbers and titles) is offered.
std::vector<ContentsCandidate> contentsCandidates(const Lines& lines,
                                                  std::size_t notesLine = std::string_view::npos);

// The parts between the checked candidates (item 0, the first line, never splits; the end of
// the text always does). With `pauseMs` above 0, a pause line follows each part's first line
// unless that line holds markup.
std::vector<Lines> contentsParts(const Lines& lines, const std::vector<ContentsCandidate>& candidates,
                                 const std::vector<bool>& checked, int pauseMs);

// Writes the parts as B_001.txt, B_002.txt … beside the chosen name, each with the UTF-8
// mark, as one batch of their name (see writePartBatch); returns the files written.
std::vector<std::string> writeContentsParts(const std::string& chosen, const std::vector<Lines>& parts,
                                            std::string* earlierRunCutShort = nullptr);

} // namespace verbonik
