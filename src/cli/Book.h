#pragma once

#include "Arguments.h"
#include "Console.h"
#include "Failures.h"

#include <string>

// A book read as "Открыть" reads it: an FB2 book imported, a text file decoded, normalised and
// with its long lines cut; `text` is the document the window would hold.
struct Book {
    std::string text;
    bool readAsWindows1251 = false;  // what "автоопределение" saves it in again
};

// The options every subcommand that reads a book takes.
OptionSpec fromOption();

// Reads `input` ("-" for standard input). A file named *.fb2 (in any letter case) is an FB2
// book, and so is standard input that starts as one; --from chooses a text file's encoding
// instead of its first bytes. A file that is no book is bad input.
Book readBook(Console& console, const std::string& input, const Arguments& arguments);

// The options and the writing of a text output, as "Сохранить как..." writes it.
OptionSpec toOption();
// Writes the document in the encoding --to names (by default the book's own: Windows-1251
// for a text read as Windows-1251, else UTF-8). A text that Windows-1251 cannot hold whole is
// refused as bad input, with the characters it would lose, rather than written with holes.
void writeDocument(Console& console, const std::string& output, const std::string& text, const Book& book,
                   const Arguments& arguments);
