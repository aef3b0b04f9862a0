#pragma once

#include "homographs/FoundTable.h"
#include "text/Lines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// What a review replayed on a text needs besides the found list.
struct ReviewReplayRequest {
    std::string& fileText;              // the text, edited in place
    const Lines& homographLines;        // the homograph list the variants come from
    std::string_view pattern;           // the search pattern with its "$$"
    std::string_view extraSpaceChars;   // separators besides white space
    // The variant item written for every record the review left undecided, as the mode
    // "все" writes the selected one; none leaves them as they are.
    std::optional<int> variantForUndecided;
};

struct ReviewReplaySummary {
    std::size_t replaced = 0;
    std::size_t failed = 0;       // records whose phrase, or whose variant, was not found
    std::string lastFailure;      // why the last of them failed
};

// Writes the variants of a reviewed found list into a text, which may be another edition of
// the book the list was made on: every record with a variant number writes that variant at
// its phrase, homograph by homograph, each record looked up after the place of the one before
// it, as the replacement of a whole homograph walks its records. A record the text no longer
// holds is counted as failed and changes nothing.
ReviewReplaySummary replayReview(const std::vector<FoundRecord>& records, const ReviewReplayRequest& request);

} // namespace verbonik
