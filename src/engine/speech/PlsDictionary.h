#pragma once

#include "speech/PLSIndex.h"
#include "text/Lines.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace verbonik {

// What one W3C PLS dictionary gives the index.
struct PlsDictionary {
    Lines entries;              // "grapheme=phoneme", in file order
    std::string error;          // what stopped the reading, in Russian; empty when it went to the end
    std::size_t errorLine = 0;  // the line of the file where the reading stopped
};

// Reads the lexemes of a dictionary: from the first "lexeme" child of the document element
// on, each node of that level with children gives at most one entry, made of its first
// grapheme and the first phoneme after it. Line breaks and tabs inside a grapheme or phoneme
// become spaces, so every entry stays one line of the index file.
//
// The bytes are decoded as the byte-order mark or the XML declaration says. References to the
// entities the DTD declares are expanded, within a bound; external entities are never loaded.
// The reading stops at the first fault (bytes not in the encoding, an entity that cannot be
// expanded, an XML error) and keeps the entries before it; a lexeme that bytes or an entity
// stopped half-read gives nothing.
PlsDictionary readPlsDictionary(std::string_view bytes);

// The message for a dictionary whose reading stopped, naming the file and the line.
std::string dictionaryErrorText(const std::filesystem::path& path, const PlsDictionary& dictionary);

// How indexing one dictionary file went.
struct IndexedDictionary {
    bool missing = false;      // no such file: nothing was read
    std::string error;         // the message for a read error or a dictionary that stopped
    std::size_t added = 0;     // entries appended (those before the error as well)
};

// Reads `path` and appends its entries to `index`. When the reading stops at a fault, the
// part of the document read before it is written to `path` + ".dmp" as XML, one node a line,
// without indentation (so the dump stays a few times the dictionary's size at most).
IndexedDictionary indexPlsFile(const std::filesystem::path& path, PLSIndex& index);

} // namespace verbonik
