#pragma once

#include "homographs/FoundTable.h"
#include "review/HomographPlaces.h"
#include "text/Regex.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// Characters besides white space that separate a homograph from its neighbours: the
// search's delimiters and the typographic separators. They count as `\s` in the search
// pattern, and one that begins a match is kept in front of the variant.
inline constexpr std::string_view ReplacementSeparators = "!\"'(),-./:;?[\\]`{}«»„“”—–…\xEF\xBB\xBF";

// What one replacement command works on.
struct ReplacementContext {
    std::string& fileText;                    // the document, edited in place
    std::string& lowerText;                   // its lower-cased copy, kept in step
    const Regex& expression;                  // prefix + homograph + suffix
    const std::vector<std::string>& variants; // the items of the variant list
    std::string_view extraSpaceChars;         // separators besides white space
    // Where the homograph stands in `lowerText`, found once per command: a phrase holds its
    // homograph, so its places are looked for only there. Kept by the replacement itself.
    HomographPlaces places = {};
    bool placesKnown = false;
    // Look phrases up by scanning the text instead (the reference the tests compare with).
    bool scanWholeText = false;
};

// The replacement modes of the "Замена" group.
enum class ReplaceMode { UnderCursor = 0, Smart = 1, BySelection = 2, All = 3 };

// How one record went.
struct RecordOutcome {
    bool replaced = false;
    std::size_t next = 0;   // where the next phrase is looked up
    std::string failure;    // why nothing changed, for the status line
};

// How a command went: the records replaced, how many of them had a variant written before (it
// is written over, as the mode says), and the last record that could not be.
struct ReplaceSummary {
    std::size_t replaced = 0;
    std::size_t replacedAgain = 0;
    std::size_t failed = 0;
    std::string lastFailure;
};

// The copy phrases are looked up in when their own letters are not found: lower-cased, with
// ё read as е; its byte positions are the document's.
std::string lowerTextOf(std::string_view fileText);

// Writes variant item `variant` over the occurrence the current record stands for, inside its
// phrase at the first place of the document where the phrase stands (as written, or else in
// the lower-cased copy) with that occurrence at byte `start` or later, and records the
// variant's number in the record. The occurrence is the one the search built the phrase
// around; a record read from a file takes the match of the expression nearest the phrase's
// middle. Other occurrences in the phrase are left to their own records, and so is one that
// ends inside a word or whose letters in the document hold "ё" where the homograph has "е".
// `next` is just after the variant, or `start` when nothing changed. Throws Error when the
// variant list has no such item.
RecordOutcome CurrentOmographRecord(FoundTable& table, ReplacementContext& context, int variant, std::size_t start);

// The same at the current record's own place: the n-th place where its phrase stands, n
// being its rank among the records of its homograph with the same phrase and the same
// occurrence in it.
RecordOutcome replaceOwnOccurrence(FoundTable& table, ReplacementContext& context, int variant);

// One replacement command: the current record (mode 0), or the records the filter shows
// (modes 1-3, only while the table is filtered). `selected` is the selected variant item;
// `step` runs after each record of a walk.
ReplaceSummary ReplaceSelect(FoundTable& table, ReplacementContext& context, ReplaceMode mode, int selected,
                             const std::function<void()>& step = {});

} // namespace verbonik
