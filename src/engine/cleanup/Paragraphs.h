#pragma once

#include "text/Lines.h"
#include "text/TextEdits.h"

#include <string>
#include <string_view>

namespace verbonik {

// "Отделить абзацы" on a text whose lines end with line feeds: an empty line after every line
// ending in . ? ! : ; (a blank line there made empty instead), never before the last line;
// white space and empty lines at the end removed; then the hyphenated line ends joined.
TextEdits sentenceParagraphEdits(std::string_view text);
std::string separateSentenceParagraphs(std::string_view text);

// "Отделить абзац пустой строкой": an empty line before every line that starts with a space
// when the line before it is not blank; never before the first line.
void separateIndentedParagraphs(Lines& lines);
// The same as edits of a text whose lines end with line feeds.
TextEdits indentedParagraphEdits(std::string_view text);

// The same for a whole file's bytes, as they go back to the file: UTF-16 with its mark is
// decoded and encoded again; any other file is taken line by line as its bytes stand. Every
// line ends with a line feed.
std::string separateIndentedParagraphsInFile(std::string_view bytes);

} // namespace verbonik
