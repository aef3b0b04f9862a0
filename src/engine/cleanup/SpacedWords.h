#pragma once

#include "text/Lines.h"
#include "text/TextEdits.h"

#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// The runs of three or more single-character words (letter-spaced text) in the lines, each as
// it stands in its line with one space put in front, in text order; runs holding "*", "—",
// "–" or "-" are left out.
Lines spacedOutCandidates(const Lines& lines);

// The candidate as it is selected in the text: without its blanks and control characters at
// both ends.
std::string_view trimmedCandidate(std::string_view candidate);

// The compressed form of a selected run: every space removed.
std::string compressedRun(std::string_view run);

// The compression pass over the ticked candidates, in list order, on the text as changed so
// far: the candidate with its leading space is looked for from the previous place on and
// gives the new place (the start of the text when it is missing), and the trimmed candidate
// is then looked for from there and selected. Compressing removes the run's spaces.
class SpacedRunPass {
public:
    explicit SpacedRunPass(std::string_view text);

    // Bytes of the text as changed so far.
    struct Run {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    // The run of the next candidate, or nothing.
    std::optional<Run> next(std::string_view candidate);
    // Removes the spaces of a run that `next` just gave.
    void compress(const Run& run);
    std::size_t compressedCount() const { return compressed_; }

    // The text as changed so far.
    std::string text() const;
    // Edits of the original text that give it, one for each stretch that lost spaces.
    TextEdits edits() const;

private:
    // The text is held with a gap at the place of the last change, so a change costs only
    // the way from the previous one.
    std::size_t size() const { return buffer_.size() - (gapEnd_ - gapStart_); }
    std::size_t find(std::string_view needle, std::size_t from) const;
    void moveGapTo(std::size_t at);

    std::string_view original_;
    std::string buffer_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
    std::size_t from_ = 0;
    std::size_t compressed_ = 0;
};

// The letter-spaced words within the candidates, each as " " and its letters with the spaces
// between them: the stretches of single letters separated by spaces only, at least three
// letters, not all of them the common one-letter words и, я, в, к, с, у, о, а. What is surely
// spaced-out text: "и я в" and "и т.д." stay as they are, "с л о в о" is one.
Lines letterSpacedWords(const Lines& candidates);

// The whole pass without questions: the edits, and the number of runs compressed.
TextEdits spacedRunEdits(std::string_view text, const Lines& tickedCandidates, std::size_t* compressed = nullptr);

} // namespace verbonik
