#pragma once

#include "homographs/FoundTable.h"
#include "homographs/PhraseFit.h"
#include "text/ExtractAllWords.h"
#include "text/Lines.h"

#include <functional>
#include <string_view>

namespace verbonik {

// How the words of the text are compared with the keys of the list.
struct SearchRequest {
    std::string_view fileText;       // the document; its lines are separated by line feeds
    const Lines& sortedHomographs;   // the list entries in search order
    bool lowerMode = false;          // compare the words of the lower-cased text
    int wordsAround = 3;             // words kept on each side of a homograph in a cut phrase
};

// Hooks for the window while the search runs.
struct SearchProgress {
    std::function<void(std::size_t candidates)> candidatesChosen;  // before the table fills
    std::function<void()> recordAppended;
    std::function<void()> candidateDone;
};

// What the search leaves behind besides the table.
struct SearchOutcome {
    SortedWords wordList;   // distinct words of the text compared
    Lines candidates;       // the list entries whose key occurs in the text
};

// Empties the table and appends one record per occurrence of a candidate key: by candidate
// in list order, then by line, then by word. The table is at its first record afterwards.
SearchOutcome SearchHomographs(const SearchRequest& request, FoundTable& table,
                               const SearchProgress& progress = {});

// The phrase of the occurrence of word `w` (1-based) in a line of `wc` words: the trimmed
// line when it has at most 2N + 1 words, otherwise a window of about 2N + 1 words cut out
// of the line as written; either made to fit the table's 200 bytes around the homograph.
FittedPhrase phraseAround(std::string_view line, const std::vector<std::size_t>& wordStarts,
                         std::size_t w, int wordsAround);

} // namespace verbonik
