#include "homographs/HomographOccurrences.h"

#include "homographs/HomographList.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/WordTokens.h"
#include "text/Words.h"

#include <algorithm>
#include <unordered_map>

namespace verbonik {
namespace {

void appendVarint(std::string& out, std::uint64_t value)
{
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

std::uint64_t takeVarint(std::string_view& in)
{
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
}

} // namespace

HomographOccurrences::HomographOccurrences(const SearchRequest& request, const SearchProgress& progress)
    : text_(request.fileText), wordsAround_(request.wordsAround)
{
    // The words of the text, once. Lower-casing maps one character to one and never makes or
    // unmakes a delimiter, so the words of the lower-cased text are the lower-cased words:
    // each distinct spelling is lower-cased once instead of the whole text.
    WordTokens tokens = tokenizeWords(text_, searchDelimiters());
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
    outcome_.wordList = comparedWords;
    std::sort(outcome_.wordList.begin(), outcome_.wordList.end());

    // Candidates, and one occurrence list per distinct candidate key.
    std::unordered_map<std::string_view, std::size_t> listOfKey;
    std::vector<std::int32_t> listOfWord(comparedWords.size(), -1);
    for (const auto& entry : request.sortedHomographs) {
        const std::string_view key = homographKey(entry);
        const auto word = key.empty() ? idOfCompared.end() : idOfCompared.find(key);
        if (word == idOfCompared.end())
            continue;
        outcome_.candidates.push_back(entry);
        const auto [list, added] = listOfKey.try_emplace(key, deltas_.size());
        if (added) {
            listOfWord[word->second] = static_cast<std::int32_t>(deltas_.size());
            deltas_.emplace_back();
        }
        listOfCandidate_.push_back(list->second);
    }
    if (progress.candidatesChosen)
        progress.candidatesChosen(outcome_.candidates.size());

    // One walk over the lines and their words collects every occurrence in text order. The
    // first occurrence of a key on a line says where the line starts, how long it is and how
    // many words it has, and where the occurrence stands (word number and byte); a further one
    // on the line only its distance from the one before. The line is never looked for again.
    constexpr std::uint64_t NoLine = ~std::uint64_t{0};
    struct Hit {
        std::size_t list;
        std::size_t word;
        std::size_t at;
    };
    std::vector<Hit> hits;  // of the line being walked
    std::vector<Hit> last(deltas_.size(), Hit{0, 0, 0});
    std::vector<std::uint64_t> lastLine(deltas_.size(), NoLine);  // where the list's last line starts
    for (std::size_t start = 0; !deltas_.empty() && start <= text_.size();) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string_view::npos)
            end = text_.size();
        const std::string_view line = text_.substr(start, end - start);
        std::size_t words = 0;
        hits.clear();
        forEachWord(line, searchDelimiters(), [&](std::string_view word, std::size_t at) {
            ++words;
            if (const std::int32_t list = listOfWord[comparedId[tokens.idOf.find(word)->second]]; list >= 0)
                hits.push_back({static_cast<std::size_t>(list), words, at});
        });
        for (const Hit& hit : hits) {
            std::string& out = deltas_[hit.list];
            if (lastLine[hit.list] == start) {
                appendVarint(out, (hit.word - last[hit.list].word) << 1);
                appendVarint(out, hit.at - last[hit.list].at);
            } else {
                appendVarint(out, ((start - (lastLine[hit.list] == NoLine ? 0 : lastLine[hit.list])) << 1) | 1);
                appendVarint(out, line.size());
                appendVarint(out, words);
                appendVarint(out, hit.word);
                appendVarint(out, hit.at);
                lastLine[hit.list] = start;
            }
            last[hit.list] = hit;
        }
        count_ += hits.size();
        start = end + 1;
    }
    for (std::string& list : deltas_)
        list.shrink_to_fit();
}

HomographOccurrences::Cursor::Cursor(const HomographOccurrences& found, const SearchProgress& progress)
    : found_(&found), progress_(&progress)
{
}

bool HomographOccurrences::Cursor::startCandidate()
{
    if (candidate_ >= found_->outcome_.candidates.size())
        return false;
    key_ = homographKey(found_->outcome_.candidates[candidate_]);
    omograph_ = cutToWidth(key_, OmographWidth);
    // A key written with capitals is looked for only in lines whose lower-cased text holds it.
    keyHasCapitals_ = toLowerUtf8(key_) != key_;
    deltas_ = found_->deltas_[found_->listOfCandidate_[candidate_]];
    lineStart_ = 0;
    inCandidate_ = true;
    return true;
}

bool HomographOccurrences::Cursor::next()
{
    for (;;) {
        if (!inCandidate_ && !startCandidate())
            return false;
        while (!deltas_.empty()) {
            const std::uint64_t step = takeVarint(deltas_);
            if (step & 1) {
                lineStart_ += step >> 1;
                line_ = found_->text_.substr(lineStart_, takeVarint(deltas_));
                wordCount_ = takeVarint(deltas_);
                word_ = takeVarint(deltas_);
                offset_ = takeVarint(deltas_);
                allWordStarts_ = false;
                loweredKnown_ = false;
            } else {
                word_ += step >> 1;
                offset_ += takeVarint(deltas_);
            }
            if (keyHasCapitals_ && loweredLine().find(key_) == std::string::npos)
                continue;
            return true;
        }
        inCandidate_ = false;
        ++candidate_;
        if (progress_->candidateDone)
            progress_->candidateDone();
    }
}

const std::string& HomographOccurrences::Cursor::loweredLine()
{
    if (!loweredKnown_) {
        lowered_ = toLowerUtf8(line_);
        loweredKnown_ = true;
    }
    return lowered_;
}

void HomographOccurrences::Cursor::findWordStarts(const PhraseWindow& window)
{
    if (window.wholeLine) {
        // A short line: all its words, once for all its occurrences of the key.
        if (!allWordStarts_) {
            wordStarts_.clear();
            forEachWord(line_, searchDelimiters(), [this](std::string_view, std::size_t at) { wordStarts_.push_back(at); });
            allWordStarts_ = true;
        }
        firstWord_ = 1;
        return;
    }
    allWordStarts_ = false;
    // The words before the occurrence are found by walking forward from a point before them
    // where a walk from the line's start would pass too: an ASCII delimiter (a delimiter of
    // several bytes never holds one) or the line's start. Should the words between it and the
    // occurrence be too few, the point goes further back.
    const std::size_t wanted = word_ - window.first;
    for (std::size_t back = 64 * (wanted + 1);; back *= 4) {
        std::size_t from = offset_ > back ? offset_ - back : 0;
        while (from > 0 && !(static_cast<unsigned char>(line_[from]) < 0x80 && searchDelimiters().contains(line_[from])))
            --from;
        wordStarts_.clear();
        forEachWord(line_.substr(from, offset_ - from), searchDelimiters(),
                    [this, from](std::string_view, std::size_t at) { wordStarts_.push_back(from + at); });
        if (wordStarts_.size() >= wanted || from == 0)
            break;
    }
    wordStarts_.erase(wordStarts_.begin(), wordStarts_.end() - static_cast<std::ptrdiff_t>(wanted));
    firstWord_ = window.first;
    // The occurrence and the words after it, up to the window's end.
    const std::size_t lastWord = std::min(window.end, wordCount_);
    std::size_t word = word_;
    forEachWordWhile(line_.substr(offset_), searchDelimiters(), [&](std::string_view, std::size_t at) {
        wordStarts_.push_back(offset_ + at);
        return ++word <= lastWord;
    });
}

FoundRecord HomographOccurrences::Cursor::record()
{
    const PhraseWindow window = phraseWindow(word_, wordCount_, found_->wordsAround_);
    findWordStarts(window);
    FittedPhrase phrase = phraseAround(line_, wordStarts_, firstWord_, word_, wordCount_, found_->wordsAround_);
    if (phrase.text.size() > PhraseWidth)
        phrase.text = cutToWidth(phrase.text, PhraseWidth);
    return {std::nullopt, omograph_, "0", std::move(phrase.text), std::nullopt,
            static_cast<std::uint16_t>(phrase.homographAt)};
}

} // namespace verbonik
