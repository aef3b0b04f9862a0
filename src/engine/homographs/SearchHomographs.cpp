#include "homographs/SearchHomographs.h"

#include "homographs/HomographList.h"
#include "homographs/PhraseFit.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/Trim.h"
#include "text/WordTokens.h"
#include "text/Words.h"

#include <algorithm>
#include <cstdint>

#include <unordered_map>

namespace verbonik {
namespace {

// Where a homograph stands: its line, and its number among the line's words (from 1). Its
// phrase is made only as its record is: a book has tens of thousands of occurrences, and
// their phrases would be held twice.
struct Occurrence {
    std::size_t line;
    std::size_t word;
};

std::vector<std::string_view> splitAtLineFeeds(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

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
    SearchOutcome outcome;
    const std::vector<std::string_view> lines = splitAtLineFeeds(request.fileText);

    // The words of the text, once. Lower-casing maps one character to one and never makes or
    // unmakes a delimiter, so the words of the lower-cased text are the lower-cased words:
    // each distinct spelling is lower-cased once instead of the whole text.
    WordTokens tokens = tokenizeWords(request.fileText, searchDelimiters());
    std::vector<std::string> comparedWords;
    std::vector<std::uint32_t> comparedId(tokens.distinct.size());
    std::unordered_map<std::string_view, std::uint32_t> idOfCompared;
    if (request.lowerMode) {
        std::unordered_map<std::string, std::uint32_t> idOfLower;
        for (std::size_t d = 0; d < tokens.distinct.size(); ++d) {
            auto [entry, added] = idOfLower.try_emplace(toLowerUtf8(tokens.distinct[d]),
                                                        static_cast<std::uint32_t>(comparedWords.size()));
            if (added)
                comparedWords.push_back(entry->first);
            comparedId[d] = entry->second;
        }
        for (std::size_t c = 0; c < comparedWords.size(); ++c)
            idOfCompared.emplace(comparedWords[c], static_cast<std::uint32_t>(c));
    } else {
        comparedWords.assign(tokens.distinct.begin(), tokens.distinct.end());
        for (std::size_t d = 0; d < comparedId.size(); ++d)
            comparedId[d] = static_cast<std::uint32_t>(d);
        idOfCompared = tokens.idOf;
    }
    outcome.wordList = comparedWords;
    std::sort(outcome.wordList.begin(), outcome.wordList.end());

    // Candidates, and one occurrence list per distinct candidate key.
    std::vector<std::vector<Occurrence>> occurrences;
    std::unordered_map<std::string_view, std::size_t> listOfKey;
    std::vector<std::int32_t> listOfWord(comparedWords.size(), -1);
    for (const auto& entry : request.sortedHomographs) {
        const std::string_view key = homographKey(entry);
        const auto word = key.empty() ? idOfCompared.end() : idOfCompared.find(key);
        if (word == idOfCompared.end())
            continue;
        outcome.candidates.push_back(entry);
        if (listOfKey.try_emplace(key, occurrences.size()).second) {
            listOfWord[word->second] = static_cast<std::int32_t>(occurrences.size());
            occurrences.emplace_back();
        }
    }
    if (progress.candidatesChosen)
        progress.candidatesChosen(outcome.candidates.size());

    // One walk over the words collects every occurrence in line and word order.
    std::size_t total = 0;
    std::vector<std::size_t> starts;
    std::vector<std::int32_t> listOfLineWord;
    for (std::size_t i = 0; i < lines.size() && !occurrences.empty(); ++i) {
        starts.clear();
        listOfLineWord.clear();
        bool hit = false;
        forEachWord(lines[i], searchDelimiters(), [&](std::string_view word, std::size_t at) {
            starts.push_back(at);
            listOfLineWord.push_back(listOfWord[comparedId[tokens.idOf.find(word)->second]]);
            hit = hit || listOfLineWord.back() >= 0;
        });
        if (!hit)
            continue;
        for (std::size_t t = 0; t < starts.size(); ++t)
            if (const std::int32_t list = listOfLineWord[t]; list >= 0) {
                occurrences[static_cast<std::size_t>(list)].push_back({i, t + 1});
                ++total;
            }
    }

    // The words are done with: their memory goes before the table takes its own.
    tokens = WordTokens();
    std::unordered_map<std::string_view, std::uint32_t>().swap(idOfCompared);
    std::vector<std::uint32_t>().swap(comparedId);

    // A line's word starts are found again once for the occurrences it holds of one key.
    std::size_t startsOfLine = std::string::npos;
    const auto wordStarts = [&](std::size_t line) -> const std::vector<std::size_t>& {
        if (line != startsOfLine) {
            starts.clear();
            forEachWord(lines[line], searchDelimiters(), [&](std::string_view, std::size_t at) { starts.push_back(at); });
            startsOfLine = line;
        }
        return starts;
    };
    // A capitalised key's lines are lower-cased once each, however many occurrences they hold.
    std::size_t loweredLine = std::string::npos;
    std::string lowered;
    const auto lowerLine = [&](std::size_t line) -> const std::string& {
        if (line != loweredLine) {
            lowered = toLowerUtf8(lines[line]);
            loweredLine = line;
        }
        return lowered;
    };
    table.suspendUpdates();
    table.clear();
    table.reserve(total);
    for (const auto& entry : outcome.candidates) {
        const std::string_view key = homographKey(entry);
        // A key written with capitals is looked for only in lines whose lower-cased text holds it.
        const bool keyHasCapitals = toLowerUtf8(key) != key;
        for (const Occurrence& occurrence : occurrences[listOfKey.at(key)]) {
            if (keyHasCapitals && lowerLine(occurrence.line).find(key) == std::string::npos)
                continue;
            FittedPhrase phrase =
                phraseAround(lines[occurrence.line], wordStarts(occurrence.line), occurrence.word, request.wordsAround);
            table.append({std::nullopt, std::string(key), "0", std::move(phrase.text), std::nullopt,
                          static_cast<std::uint16_t>(phrase.homographAt)});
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
