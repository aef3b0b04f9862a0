#pragma once

#include "speech/PLSIndex.h"
#include "text/Lines.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace verbonik {

// What one W3C PLS dictionary gives the index.
struct PlsDictionary {
    Lines entries;                // "grapheme=phoneme", in file order
    std::string error;            // the XML reader's message; empty for a well-formed file
    std::string partialDocument;  // with an error: the part of the document read before it, as XML
};

// Reads the lexemes of a dictionary: from the first "lexeme" child of the document element
// on, each node of that level with children gives at most one entry, made of its first
// grapheme and the first phoneme after it. Line breaks and tabs inside a grapheme or phoneme
// become spaces, so every entry stays one line of the index file. External entities are
// never loaded.
PlsDictionary readPlsDictionary(std::string_view bytes);

// How indexing one dictionary file went.
struct IndexedDictionary {
    bool missing = false;      // no such file: nothing was read
    std::string error;         // a read or XML error (entries before it were still added)
    std::size_t added = 0;     // entries appended
};

// Reads `path` and appends its entries to `index`. An XML error also writes the part of the
// document read before it to `path` + ".dmp" (through a temporary file).
IndexedDictionary indexPlsFile(const std::filesystem::path& path, PLSIndex& index);

} // namespace verbonik
