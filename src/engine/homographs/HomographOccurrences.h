#pragma once

#include "homographs/FoundTable.h"
#include "homographs/SearchHomographs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// The occurrences of the candidate keys in a text, found in one walk over its words. Each is
// kept as a few bytes (where it stands, told from the key's occurrence before): a book has
// hundreds of thousands of them, and their records, a phrase each, are made only when they
// are wanted, one at a time, from the few words around each. The text must stay alive and
// unchanged while this is used.
class HomographOccurrences {
public:
    explicit HomographOccurrences(const SearchRequest& request, const SearchProgress& progress = {});
    // Its cursors point into it.
    HomographOccurrences(const HomographOccurrences&) = delete;
    HomographOccurrences& operator=(const HomographOccurrences&) = delete;

    // The distinct words compared and the candidates chosen.
    SearchOutcome& outcome() { return outcome_; }
    // The occurrences found; a key written with capitals may give fewer records.
    std::size_t count() const { return count_; }

    // Walks the records the search puts into the table, in the table's order: by candidate in
    // list order, then by line, then by word.
    class Cursor {
    public:
        // Moves to the next record; false after the last. `candidateDone` of the progress the
        // cursor was made with hears of each candidate passed.
        bool next();
        // The current record's homograph as the table stores it.
        const std::string& omograph() const { return omograph_; }
        // The current record as the table stores it after the search; its phrase is made now.
        FoundRecord record();

    private:
        friend class HomographOccurrences;
        Cursor(const HomographOccurrences& found, const SearchProgress& progress);
        bool startCandidate();
        const std::string& loweredLine();
        // Fills wordStarts_ with the starts of the words the phrase needs.
        void findWordStarts(const PhraseWindow& window);

        const HomographOccurrences* found_;
        const SearchProgress* progress_;
        std::size_t candidate_ = 0;
        bool inCandidate_ = false;
        std::string_view key_;
        std::string omograph_;
        bool keyHasCapitals_ = false;
        std::string_view deltas_;  // the current key's occurrences still to come
        // The line of the current occurrence, its word count, the occurrence's word number and
        // byte offset in it; the starts of the words around it (from word firstWord_, all the
        // line's when allWordStarts_), and the line lower-cased.
        std::size_t lineStart_ = 0;
        std::string_view line_;
        std::size_t wordCount_ = 0;
        std::size_t word_ = 0;
        std::size_t offset_ = 0;
        std::vector<std::size_t> wordStarts_;
        std::size_t firstWord_ = 1;
        bool allWordStarts_ = false;
        std::string lowered_;
        bool loweredKnown_ = false;
    };
    // `progress` must outlive the cursor.
    Cursor records(const SearchProgress& progress) const { return Cursor(*this, progress); }

private:
    std::string_view text_;
    int wordsAround_ = 3;
    SearchOutcome outcome_;
    std::size_t count_ = 0;
    // Per distinct candidate key, its occurrences as differences from the one before, seven
    // bits a byte (see the walk); and which of these lists each candidate takes.
    std::vector<std::string> deltas_;
    std::vector<std::size_t> listOfCandidate_;
};

} // namespace verbonik
