#include "homographs/SearchHomographs.h"

#include "homographs/HomographList.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/Trim.h"
#include "text/Words.h"

#include <unordered_map>

namespace verbonik {
namespace {

struct Occurrence {
    std::size_t line;
    std::string phrase;
};

// The byte offsets of the words of a line.
std::vector<std::size_t> wordStartsOf(std::string_view line)
{
    std::vector<std::size_t> starts;
    forEachWord(line, searchDelimiters(), [&starts](std::string_view, std::size_t at) { starts.push_back(at); });
    return starts;
}

} // namespace

std::string phraseAround(std::string_view line, const std::vector<std::size_t>& wordStarts,
                         std::size_t w, int wordsAround)
{
    const long n = wordsAround;
    const long length = 2 * n + 1;
    const long wc = static_cast<long>(wordStarts.size());
    if (wc <= length)
        return std::string(trimControlAndSpace(line));

    long start = static_cast<long>(w) - n;
    long end = static_cast<long>(w) + n + 1;  // the first word after the window
    if (start < 1)
        end = length + 1;
    const long d = wc > end ? wc - end : end - wc;
    if (d <= n)
        start -= d;
    std::size_t cutEnd = line.size();
    if (end > wc)
        start = wc - 2 * n;
    else
        cutEnd = wordStarts[static_cast<std::size_t>(end - 1)];
    if (start < 1)
        start = 1;
    const std::size_t cutStart = wordStarts[static_cast<std::size_t>(start - 1)];
    return std::string(line.substr(cutStart, cutEnd - cutStart));
}

SearchOutcome SearchHomographs(const SearchRequest& request, FoundTable& table,
                               const SearchProgress& progress)
{
    SearchOutcome outcome;
    outcome.textLines.reserve(request.viewLines.size());
    for (const auto& line : request.viewLines)
        outcome.textLines.push_back(toLowerUtf8(line));

    if (request.lowerMode)
        ExtractAllWords(toLowerUtf8(request.fileText), searchDelimiters(), outcome.wordList);
    else
        ExtractAllWords(request.fileText, searchDelimiters(), outcome.wordList);

    // Candidates, and one occurrence list per distinct candidate key.
    std::unordered_map<std::string_view, std::vector<Occurrence>> occurrences;
    for (const auto& entry : request.sortedHomographs) {
        const std::string_view key = homographKey(entry);
        if (!key.empty() && containsWord(outcome.wordList, key)) {
            outcome.candidates.push_back(entry);
            occurrences[key];
        }
    }
    if (progress.candidatesChosen)
        progress.candidatesChosen(outcome.candidates.size());

    // One pass over the words of the text collects every occurrence in line and word order.
    if (!occurrences.empty()) {
        for (std::size_t i = 0; i < request.viewLines.size(); ++i) {
            const std::string& compared = request.lowerMode ? outcome.textLines[i] : request.viewLines[i];
            std::vector<std::size_t> viewStarts;
            std::size_t w = 0;
            forEachWord(compared, searchDelimiters(), [&](std::string_view word, std::size_t) {
                ++w;
                const auto found = occurrences.find(word);
                if (found == occurrences.end())
                    return;
                if (viewStarts.empty())
                    viewStarts = wordStartsOf(request.viewLines[i]);
                found->second.push_back({i, phraseAround(request.viewLines[i], viewStarts, w, request.wordsAround)});
            });
        }
    }

    table.suspendUpdates();
    table.clear();
    for (const auto& entry : outcome.candidates) {
        const std::string_view key = homographKey(entry);
        // A key written with capitals is looked for only in lines whose lower-cased text holds it.
        const bool keyHasCapitals = toLowerUtf8(key) != key;
        for (const Occurrence& occurrence : occurrences[key]) {
            if (keyHasCapitals && outcome.textLines[occurrence.line].find(key) == std::string::npos)
                continue;
            table.append({std::nullopt, std::string(key), "0", occurrence.phrase, std::nullopt});
            if (progress.recordAppended)
                progress.recordAppended();
        }
        if (progress.candidateDone)
            progress.candidateDone();
    }
    table.first();
    table.resumeUpdates();
    return outcome;
}

} // namespace verbonik
