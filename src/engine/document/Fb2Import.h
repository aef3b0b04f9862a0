#pragma once

#include "text/Lines.h"

#include <string>
#include <string_view>

namespace verbonik {

// What the import of an FB2 book makes of it.
struct Fb2Book {
    std::string authors;
    std::string bookTitle;
    std::string annotation;
    // The header and the converted body; an item may still hold "\r\n" inside.
    Lines fb2Text;
    // The XML reader stopped at an error; the header holds what was read before it.
    bool readerError = false;
};

// Imports the bytes of an FB2 file: the header from the parsed document (authors, title,
// annotation; none without an annotation), the body from the raw lines with the markup
// turned into indentation and blank lines. Throws Error for an empty file.
Fb2Book OpenFb2(std::string_view bytes);

// The lines for the view: embedded line breaks start new lines, a single blank line goes,
// a run of blank lines becomes one.
Lines normaliseFb2Text(const Lines& fb2Text);

} // namespace verbonik
