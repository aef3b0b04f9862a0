#pragma once

#include "text/Encodings.h"
#include "text/Lines.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace verbonik {

// Most text, in UTF-8 bytes, a document may hold.
inline constexpr std::size_t MaxDocumentBytes = std::size_t{1} << 30;

// A text file made ready for the document view.
struct OpenedTextFile {
    Lines preparedLines;          // normalised, long lines cut at clause ends
    std::string encodingCaption;  // what the "Кодировка" menu shows
    TextEncoding encoding = TextEncoding::Utf8;  // how the bytes were read
    bool endsWithLineBreak = false;              // the text's last line has its line break
};

// A text file as the document "Открыть" makes of it: the prepared lines joined by line feeds,
// with a line feed after the last one when the file's text ends with a line break.
struct OpenedTextDocument {
    std::string text;
    std::string encodingCaption;  // what the "Кодировка" menu shows
    TextEncoding encoding = TextEncoding::Utf8;  // how the bytes were read
};

// Punctuation every opened text undergoes: no-break spaces become spaces, then "…" → "...",
// "?..." → "?..", "?!..." → "?!..", "!..." → "!..", ",-" → ", -", in that order. One pass.
std::string normaliseOpenedText(std::string_view text);
// The same, replacement after replacement over the whole text (the reference).
std::string normaliseStepByStep(std::string_view text);

// How the bytes of a text file are read (see TextRecognition.h); throws Error, naming
// `fileName` when given, for bytes that are no text.
TextEncoding textFileEncoding(std::string_view bytes, const std::string& fileName = {});

// Decodes, normalises and prepares the bytes of a text file.
OpenedTextFile prepareTextFileBytes(std::string_view bytes, std::string_view systemEncoding);
// The same with the encoding given instead of recognised from the first bytes.
OpenedTextFile prepareTextFileBytes(std::string_view bytes, TextEncoding encoding, std::string_view systemEncoding);

// Reads a text file from disk; throws Error when it cannot be read or is no text.
OpenedTextFile readTextFile(const std::filesystem::path& path, std::string_view systemEncoding);

// The same as one text, never held as separate lines (a file of millions of short lines
// would take far more as lines than as text).
OpenedTextDocument prepareTextDocumentBytes(std::string_view bytes, std::string_view systemEncoding);
// The same with the encoding given, the bytes released as soon as they are decoded.
OpenedTextDocument prepareTextDocumentBytes(std::string&& bytes, TextEncoding encoding, std::string_view systemEncoding);
OpenedTextDocument readTextDocument(const std::filesystem::path& path, std::string_view systemEncoding);

// Input bytes a piece of prepareTextDocumentInPieces is made from (more when a line is longer).
inline constexpr std::size_t DocumentPieceBytes = std::size_t{256} << 10;

// The same document made a piece at a time, so that a book is never held whole twice: each
// piece is cut from the bytes after a line break, decoded, normalised and prepared, and
// handed to `take`; the pieces in order, joined as they are, are the text
// prepareTextDocumentBytes makes. Throws Error as it does (a text too large is found only when
// its pieces reach the limit). `consumed(n)` is told when the first n bytes are read for good.
void prepareTextDocumentInPieces(std::string_view bytes, TextEncoding encoding,
                                 const std::function<void(std::string_view piece)>& take,
                                 const std::function<void(std::size_t bytes)>& consumed = {},
                                 std::size_t pieceBytes = DocumentPieceBytes);

} // namespace verbonik
