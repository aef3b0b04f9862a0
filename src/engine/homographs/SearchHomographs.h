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

// The words of a line of `wc` words that the phrase of word `w` (1-based) takes: the whole
// line, trimmed, when it has at most 2N + 1 words, otherwise a window of about 2N + 1 words
// from word `first` up to word `end` (the first word after it; wc + 1: the line's end).
struct PhraseWindow {
    std::size_t first = 1;
    std::size_t end = 1;
    bool wholeLine = false;
};
PhraseWindow phraseWindow(std::size_t w, std::size_t wc, int wordsAround);

// The phrase of word `w` cut out of the line as written and made to fit the table's 200 bytes
// around the homograph. `wordStarts` are the starts of words `firstWord`, `firstWord` + 1, ...:
// all the line's words for a whole-line phrase, otherwise at least those of its window.
FittedPhrase phraseAround(std::string_view line, const std::vector<std::size_t>& wordStarts, std::size_t firstWord,
                         std::size_t w, std::size_t wc, int wordsAround);

} // namespace verbonik
