#pragma once

#include "text/Lines.h"

namespace verbonik {

// The runs of three or more single-character words (letter-spaced text) in the lines, each as
// it stands in its line with one space put in front, in text order; runs holding "*", "—",
// "–" or "-" are left out.
Lines spacedOutCandidates(const Lines& lines);

// The candidate as it is selected in the text: without its blanks and control characters at
// both ends.
std::string_view trimmedCandidate(std::string_view candidate);

// The compressed form of a selected run: every space removed.
std::string compressedRun(std::string_view run);

} // namespace verbonik
