/*
 * Runs the literal homograph search. The words of the text (lower-cased in lower mode) are
 * gathered once, so only keys present in the text are searched line by line. For each line holding
 * a key, every word is compared in turn. Each match gets a window counted in words, either the
 * whole trimmed line or `cutWindow`'s slice. That window is copied as is or shortened by
 * `fitPhrase` around the homograph.
 */
#include "LiteralSearch.h"

#include "homographs/FoundTable.h"
#include "homographs/HomographList.h"
#include "homographs/PhraseFit.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/Encodings.h"
#include "text/ExtractAllWords.h"
#include "text/Trim.h"
#include "text/Words.h"

#include <cstdlib>

namespace verbonik::bench {
namespace {

// Byte offsets of the line's words under the search delimiters, in order, so `fitPhrase` can cut
// at word boundaries.
std::vector<std::size_t> wordStartsOf(std::string_view line)
{
    std::vector<std::size_t> starts;
    forEachWord(line, searchDelimiters(), [&starts](std::string_view, std::size_t at) { starts.push_back(at); });
    return starts;
}

// The window of the Part, by word numbers; cut from the line as written at its words' byte
// positions (the same words as in the lower-cased line).
PhraseBounds cutWindow(const std::string& line, long w, long wc, long n)
{
    // The window is n words either side of word w (1-based), moved to start at word 1 near the
    // line start or to end at word wc near its end. Take n=3, w=2, wc=20: start=-1 and end becomes
    // 8, so the window is words 1..7. Take w=19 instead: start=16 and end=23, and since end>wc,
    // start=20-6=14, so words 14..20 run to the line end.
    const long length = 2 * n + 1;
    long start = w - n;
    long end = w + n + 1;
    if (start < 1)
        end = length + 1;
    const long d = std::labs(wc - end);
    if (d <= n)
        start -= d;
    std::size_t cutEnd = line.size();
    if (end > wc)
        start = wc - 2 * n;
    else
        cutEnd = nthWord(line, static_cast<std::size_t>(end), searchDelimiters()).position - 1;
    if (start < 1)
        start = 1;
    const std::size_t cutStart = nthWord(line, static_cast<std::size_t>(start), searchDelimiters()).position - 1;
    return {cutStart, cutEnd};
}

} // namespace

std::vector<LiteralRecord> searchLiterally(const std::string& text, const Lines& sortedHomographs,
                                           bool lowerMode, int wordsAround, bool secondPass)
{
    const Lines view = splitLines(text);
    // Lines of at most this many words are taken whole, trimmed, instead of being windowed.
    const long length = 2L * wordsAround + 1;
    SortedWords words;
    ExtractAllWords(lowerMode ? toLowerUtf8(text) : text, searchDelimiters(), words);
    std::vector<LiteralRecord> found;
    for (const auto& entry : sortedHomographs) {
        const std::string_view key = homographKey(entry);
        if (key.empty() || !containsWord(words, key))
            continue;
        for (const auto& line : view) {
            const std::string lower = toLowerUtf8(line);
            if (lower.find(key) == std::string::npos)
                continue;
            const long wc = static_cast<long>(countWords(lower, searchDelimiters()));
            for (long w = 1; w <= wc; ++w) {
                // The line filter above is always lower-cased, but in case-sensitive mode the word
                // is compared as written.
                if (nthWord(lowerMode ? lower : line, static_cast<std::size_t>(w), searchDelimiters()).word != key)
                    continue;
                const std::string_view trimmed = trimControlAndSpace(line);
                const std::size_t trimmedStart = static_cast<std::size_t>(trimmed.data() - line.data());
                const PhraseBounds bounds = wc <= length ? PhraseBounds{trimmedStart, trimmedStart + trimmed.size()}
                                                         : cutWindow(line, w, wc, wordsAround);
                const NumberedWord word = nthWord(line, static_cast<std::size_t>(w), searchDelimiters());
                const PhraseBounds homograph{word.position - 1, word.position - 1 + word.word.size()};
                // A window within `PhraseWidth` bytes is copied directly, with the homograph
                // offset taken relative to the window start.
                const FittedPhrase phrase = bounds.end - bounds.start <= PhraseWidth
                                                ? FittedPhrase{line.substr(bounds.start, bounds.end - bounds.start),
                                                               homograph.start - bounds.start}
                                                : fitPhrase(line, bounds, homograph, wordStartsOf(line), PhraseWidth);
                found.push_back({std::string(key), phrase.text, phrase.homographAt});
            }
        }
    }
    // This is a case-sensitive substring test, so in lower mode a phrase holding the key only
    // capitalised is dropped.
    if (secondPass)
        std::erase_if(found, [](const LiteralRecord& r) { return r.phrase.find(r.omograph) == std::string::npos; });
    return found;
}

} // namespace verbonik::bench
