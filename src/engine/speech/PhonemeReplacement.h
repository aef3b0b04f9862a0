#pragma once

#include "speech/PLSIndex.h"
#include "text/Lines.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace verbonik {

// The working form of the phoneme markup for a transcription: `<phoneme_ph="…"/>` with the
// transcription escaped for an attribute (&, <, ") and its spaces written as "_".
std::string phonemeMarkup(std::string_view transcription);

// The pause rules for ellipses, over the whole text: " ..." → " <silence…/>", then
// "..." → ". <silence…/>", then " ." → " ".
std::string replaceEllipses(std::string_view text);

struct PhonemeReplacement {
    Lines lines;                 // the text with markup, one entry per line
    std::size_t foundWords = 0;  // distinct words (or hyphen-separated parts) that were replaced
};

// Called with the number of lines done and the number of lines.
using LineProgress = std::function<void(std::size_t done, std::size_t total)>;

// The replacement below, a piece of a text at a time (each piece whole lines); the words are
// counted once over all pieces. The pieces must stay alive while the replacer is used.
class PhonemeReplacer {
public:
    explicit PhonemeReplacer(const PLSIndex& index);
    ~PhonemeReplacer();
    PhonemeReplacer(const PhonemeReplacer&) = delete;
    PhonemeReplacer& operator=(const PhonemeReplacer&) = delete;

    // The piece's lines with markup; `progress` as for SearchPLSWords, over the piece's lines.
    Lines replace(std::string_view piece, const LineProgress& progress = {});
    // Distinct words (or hyphen-separated parts) replaced so far.
    std::size_t foundWords() const;

    class MarkupCache;  // the words looked up and the markup made, defined where it is used

private:
    std::unique_ptr<MarkupCache> cache_;
};

// Replaces every word of `text` that the index knows by its phoneme markup: whole words under
// the basic delimiters first, and for a hyphenated word that is not known whole, each of its
// hyphen-separated parts. Markup once written is never searched again. Then the ellipsis
// rules apply. Time proportional to the text.
PhonemeReplacement SearchPLSWords(std::string_view text, const PLSIndex& index,
                                  const LineProgress& progress = {});

} // namespace verbonik
