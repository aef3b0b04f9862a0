#pragma once

#include "text/Lines.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// The pause that closes every written file, in final form.
inline constexpr std::string_view FilePause = "<silence msec=\"300\"/>";

// A line in final form: a dash glued to markup within the first five characters gets a space
// ("-<" → "- <"), every other "-<" loses its hyphen, and every "_" becomes a space.
std::string finalForm(std::string_view line);

// The parts of a text (lines in final form) of about `splitSizeKb` kilobytes each. A part
// ends with the pause line; a tail of at most 1024 bytes (its line feeds counted as in the
// whole text) joins the last part; the last part also gets an empty line before its pause. A
// part is made only when it holds at least one line of the text, so an empty text has none.
std::vector<Lines> splitIntoParts(const Lines& lines, int splitSizeKb);

// "B_001.txt", "B_002.txt", … ("B_1000.txt" from part 1000) for the chosen file name with its
// extension removed; part 0 is the whole text.
std::filesystem::path partFileName(const std::filesystem::path& chosen, int number);

// The bytes of a part file: every part starts with the byte-order mark EF BB BF (part 1 has
// the one of its text when the text starts with it); every line followed by a line feed.
std::string partFileBytes(const Lines& part);

// Writes the parts as B_001.txt, B_002.txt, … for the chosen name, as one batch of their name
// (see writePartBatch); returns the files written, and tells through `earlierRunCutShort` of
// an earlier batch cut short.
std::vector<std::filesystem::path> writePartFiles(const std::filesystem::path& chosen, const std::vector<Lines>& parts,
                                                  std::string* earlierRunCutShort = nullptr);

// Runs CheckAbzac on `preparedLines` and writes them in final form: the numbered parts
// (split), or the whole text as part 0 followed by an empty line and the pause. Returns the
// files written, in order; the parts go to disk together as one batch of their name
// (writePartBatch, which also tells through `earlierRunCutShort` of an earlier batch cut
// short), and a part that cannot be written throws Error with none of them replaced.
std::vector<std::filesystem::path> SpliteCurrentWindow(Lines& preparedLines, const std::filesystem::path& chosen,
                                                       bool split, int splitSizeKb,
                                                       std::string* earlierRunCutShort = nullptr);

} // namespace verbonik
