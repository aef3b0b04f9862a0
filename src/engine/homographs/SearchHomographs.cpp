#include "homographs/SearchHomographs.h"

#include "homographs/HomographOccurrences.h"
#include "homographs/PhraseFit.h"
#include "text/Delimiters.h"
#include "text/Trim.h"

namespace verbonik {

FittedPhrase phraseAround(std::string_view line, const std::vector<std::size_t>& wordStarts,
                         std::size_t w, int wordsAround)
{
    const long n = wordsAround;
    const long length = 2 * n + 1;
    const long wc = static_cast<long>(wordStarts.size());
    PhraseBounds homograph{wordStarts[w - 1], wordStarts[w - 1]};
    while (homograph.end < line.size() && searchDelimiters().lengthAt(line, homograph.end) == 0)
        ++homograph.end;

    PhraseBounds bounds;
    if (wc <= length) {
        const std::string_view trimmed = trimControlAndSpace(line);
        bounds.start = static_cast<std::size_t>(trimmed.data() - line.data());
        bounds.end = bounds.start + trimmed.size();
    } else {
        long start = static_cast<long>(w) - n;
        long end = static_cast<long>(w) + n + 1;  // the first word after the window
        if (start < 1)
            end = length + 1;
        const long d = wc > end ? wc - end : end - wc;
        if (d <= n)
            start -= d;
        bounds.end = line.size();
        if (end > wc)
            start = wc - 2 * n;
        else
            bounds.end = wordStarts[static_cast<std::size_t>(end - 1)];
        if (start < 1)
            start = 1;
        bounds.start = wordStarts[static_cast<std::size_t>(start - 1)];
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
