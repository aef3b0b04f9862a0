#include "homographs/HomographOccurrences.h"

#include "homographs/HomographList.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/WordTokens.h"
#include "text/Words.h"

#include <algorithm>
#include <cstring>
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

    // One walk over the words collects every occurrence in text order. Line feeds are
    // delimiters, so the words of the whole text are the words of its lines.
    std::vector<std::uint64_t> previous(deltas_.size(), 0);
    if (!deltas_.empty())
        forEachWord(text_, searchDelimiters(), [&](std::string_view word, std::size_t at) {
            const std::int32_t list = listOfWord[comparedId[tokens.idOf.find(word)->second]];
            if (list < 0)
                return;
            const auto l = static_cast<std::size_t>(list);
            appendVarint(deltas_[l], at - previous[l]);
            previous[l] = at;
            ++count_;
        });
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
    offset_ = 0;
    lineKnown_ = false;
    inCandidate_ = true;
    return true;
}

bool HomographOccurrences::Cursor::next()
{
    for (;;) {
        if (!inCandidate_ && !startCandidate())
            return false;
        while (!deltas_.empty()) {
            offset_ += takeVarint(deltas_);
            locate(offset_);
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

void HomographOccurrences::Cursor::locate(std::size_t offset)
{
    if (lineKnown_ && offset >= lineStart_ && offset < lineEnd_)
        return;
    const std::string_view text = found_->text_;
    const void* before = offset == 0 ? nullptr : memrchr(text.data(), '\n', offset);
    lineStart_ = before ? static_cast<std::size_t>(static_cast<const char*>(before) - text.data()) + 1 : 0;
    lineEnd_ = text.find('\n', offset);
    if (lineEnd_ == std::string_view::npos)
        lineEnd_ = text.size();
    lineKnown_ = true;
    wordStartsKnown_ = false;
    loweredKnown_ = false;
}

const std::string& HomographOccurrences::Cursor::loweredLine()
{
    if (!loweredKnown_) {
        lowered_ = toLowerUtf8(found_->text_.substr(lineStart_, lineEnd_ - lineStart_));
        loweredKnown_ = true;
    }
    return lowered_;
}

FoundRecord HomographOccurrences::Cursor::record()
{
    const std::string_view line = found_->text_.substr(lineStart_, lineEnd_ - lineStart_);
    if (!wordStartsKnown_) {
        wordStarts_.clear();
        forEachWord(line, searchDelimiters(), [this](std::string_view, std::size_t at) { wordStarts_.push_back(at); });
        wordStartsKnown_ = true;
    }
    const auto word = std::lower_bound(wordStarts_.begin(), wordStarts_.end(), offset_ - lineStart_);
    const auto w = static_cast<std::size_t>(word - wordStarts_.begin()) + 1;
    FittedPhrase phrase = phraseAround(line, wordStarts_, w, found_->wordsAround_);
    if (phrase.text.size() > PhraseWidth)
        phrase.text = cutToWidth(phrase.text, PhraseWidth);
    return {std::nullopt, omograph_, "0", std::move(phrase.text), std::nullopt,
            static_cast<std::uint16_t>(phrase.homographAt)};
}

} // namespace verbonik
