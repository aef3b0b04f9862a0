/*
 * Runs the homograph search: the occurrences of the candidate keys are found first, then walked by
 * a cursor that appends one record each to the table and makes its phrase only then. phraseWindow
 * chooses the words a phrase takes, and phraseAround turns them into byte bounds and has fitPhrase
 * cut them to the table's width.
 */
#include "homographs/SearchHomographs.h"

#include "homographs/HomographOccurrences.h"
#include "homographs/PhraseFit.h"
#include "text/Delimiters.h"
#include "text/Trim.h"

namespace verbonik {

PhraseWindow phraseWindow(std::size_t w, std::size_t wc, int wordsAround)
{
    const long n = wordsAround;
    const long length = 2 * n + 1;
    const long count = static_cast<long>(wc);
    if (count <= length)
        return {1, wc + 1, true};
    long start = static_cast<long>(w) - n;
    long end = static_cast<long>(w) + n + 1;  // the first word after the window
    // A window starting before word 1 takes the line's first 2N + 1 words: w 2, wc 20, N 3 give
    // start -1 and end 8, then start 1, so words 1 to 7.
    if (start < 1)
        end = length + 1;
    const long d = count > end ? count - end : end - count;
    if (d <= n)
        start -= d;
    // A window running past the last word is pinned to the line's last 2N + 1 words: w 18, wc 20,
    // N 3 give start 15 and end 22, then start 14 and end 21.
    if (end > count) {
        start = count - 2 * n;
        end = count + 1;
    }
    if (start < 1)
        start = 1;
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end), false};
}

FittedPhrase phraseAround(std::string_view line, const std::vector<std::size_t>& wordStarts, std::size_t firstWord,
                         std::size_t w, std::size_t wc, int wordsAround)
{
    const auto startOf = [&](std::size_t word) { return wordStarts[word - firstWord]; };
    PhraseBounds homograph{startOf(w), startOf(w)};
    // The homograph runs from its start to the first delimiter or the line's end.
    while (homograph.end < line.size() && searchDelimiters().lengthAt(line, homograph.end) == 0)
        ++homograph.end;

    const PhraseWindow window = phraseWindow(w, wc, wordsAround);
    PhraseBounds bounds;
    if (window.wholeLine) {
        const std::string_view trimmed = trimControlAndSpace(line);
        bounds.start = static_cast<std::size_t>(trimmed.data() - line.data());
        bounds.end = bounds.start + trimmed.size();
    } else {
        bounds.start = startOf(window.first);
        bounds.end = window.end > wc ? line.size() : startOf(window.end);
    }
    // The table keeps 200 bytes of a phrase: a longer one loses words at its edges, never
    // the homograph.
    return fitPhrase(line, bounds, homograph, wordStarts, PhraseWidth);
}

SearchOutcome SearchHomographs(const SearchRequest& request, FoundTable& table,
                               const SearchProgress& progress)
{
    HomographOccurrences found(request, progress);
    table.suspendUpdates();
    table.clear();
    table.reserve(found.count());
    for (HomographOccurrences::Cursor records = found.records(progress); records.next();) {
        table.append(records.record());
        if (progress.recordAppended)
            progress.recordAppended();
    }
    table.first();
    table.resumeUpdates();
    return std::move(found.outcome());
}

} // namespace verbonik
