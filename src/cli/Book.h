#pragma once

#include "Arguments.h"
#include "Console.h"
#include "Failures.h"

#include "stress/StressNotation.h"

#include <string>

// A book read as "Открыть" reads it: an FB2 book imported, a text file decoded, normalised and
// with its long lines cut; `text` is the document the window would hold.
struct Book {
    std::string text;
    bool readAsWindows1251 = false;  // what "автоопределение" saves it in again
    // How its stresses were written ("+", U+0301, or capital vowels when none was read); the
    // text holds them as capital vowels, and they are written out as they came unless --stress
    // says otherwise.
    verbonik::StressNotation stressNotation = verbonik::StressNotation::Capital;
};

// The options every subcommand that reads a book takes: --from, and --partial (a book read
// only in part is written as far as it was read, and the command still fails).
OptionSpec fromOption();
OptionSpec partialOption();

// Reads `input` ("-" for standard input). A file named *.fb2 (in any letter case) is an FB2
// book, and so is standard input that starts as one; --from chooses a text file's encoding
// instead of its bytes. A file that is no book, a book that could not be read whole, bytes that
// are no text: bad input.
Book readBook(Console& console, const std::string& input, const Arguments& arguments);

// --stress capital|plus|acute: how the stresses of a written text are marked.
OptionSpec stressOption();
// A text output's stresses in the notation --stress names (by default the book's own): the
// capital vowels of `text` written as "+" or U+0301.
std::string stressedForOutput(const std::string& text, const Book& book, const Arguments& arguments);
// Whether the stresses of a text output stay capital vowels (stressedForOutput changes nothing).
bool stressesStayCapitals(const Book& book, const Arguments& arguments);
// Reads the "+" and U+0301 stresses of book.text into capital vowels and notes their notation.
void readStresses(Console& console, Book& book, const Arguments& arguments);
// Whether a UTF-8 text may hold "+" or U+0301 stresses to read (false: it surely holds none).
bool mayHoldStressMarks(std::string_view text);
// The stressed variants of the homograph list (-l, or the shipped one), read once per run; a
// list that cannot be read adds none.
const verbonik::StressedSpellings& homographListVariants(const Arguments& arguments);

// A text file decoded as the window reads it, nothing else changed; bytes that are no text
// are bad input.
std::string readTextInput(Console& console, const std::string& input);

// The bytes of a list or dictionary file; an empty file, or one holding control bytes (a
// picture, an archive), is none.
std::string readListBytes(Console& console, const std::string& input);

// The options and the writing of a text output, as "Сохранить как..." writes it.
OptionSpec toOption();
// Writes the document in the encoding --to names (by default the book's own: Windows-1251
// for a text read as Windows-1251, else UTF-8). A text that Windows-1251 cannot hold whole is
// refused as bad input, with the characters it would lose, rather than written with holes.
void writeDocument(Console& console, const std::string& output, const std::string& text, const Book& book,
                   const Arguments& arguments);

// convert: the book read as readBook reads it and written as writeDocument writes it; a text
// file with no stresses to read or rewrite goes a piece at a time, never held whole.
void convertBook(Console& console, const std::string& input, const std::string& output, const Arguments& arguments);
