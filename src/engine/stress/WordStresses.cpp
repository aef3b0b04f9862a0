#include "stress/WordStresses.h"

#include "homographs/HomographList.h"
#include "stress/RussianWord.h"
#include "stress/StressWordScan.h"
#include "stress/StressedWord.h"
#include "text/CaseMapping.h"

#include <algorithm>
#include <cstdint>

namespace verbonik {
namespace {

constexpr std::string_view Acute = "\xCC\x81";

// A stress found for a folded word: its pattern (the folded word with the stressed vowel in
// capitals) and its source.
struct Found {
    std::string pattern;
    StressSource source = StressSource::Unknown;
};

// The folded form with its N-th vowel written as a capital, "Ё" when read so.
std::string patternFor(std::string_view folded, FormStress stress)
{
    std::string pattern;
    pattern.reserve(folded.size());
    unsigned vowel = 0;
    for (std::size_t at = 0; at < folded.size(); ++at) {
        const char32_t letter = russianLetterAt(folded, at);
        if (letter == 0) {
            pattern += folded[at];
            continue;
        }
        ++at;
        const bool stressed = isRussianVowelLetter(letter) && ++vowel == stress.vowel;
        appendRussianLetter(pattern, stressed && stress.yo ? U'ё' : letter, stressed);
    }
    return pattern;
}

// The dictionary's stress of one spelling: a capitalised word is taken for a name first.
std::optional<Found> fromDictionary(const StressDictionary& dictionary, const std::string& folded, bool capitalised)
{
    const DictionaryEntry* entry = dictionary.find(folded);
    if (entry == nullptr)
        return std::nullopt;
    const bool nameFirst = capitalised ? entry->name.known() : !entry->common.known();
    const FormStress stress = nameFirst ? entry->name : entry->common;
    if (nameFirst ? entry->nameAmbiguous : entry->commonAmbiguous)
        return std::nullopt;
    return Found{patternFor(folded, stress), nameFirst ? StressSource::Name : StressSource::Dictionary};
}

std::optional<Found> lookUpWhole(const StressSources& sources, const std::string& folded, bool capitalised)
{
    if (sources.userList != nullptr)
        if (const std::string* stressed = sources.userList->find(folded))
            return Found{*stressed, StressSource::UserList};
    if (sources.dictionary != nullptr)
        return fromDictionary(*sources.dictionary, folded, capitalised);
    return std::nullopt;
}

// The parts of a hyphenated word, each of two or more vowels looked up on its own; every such
// part must be known.
std::optional<Found> lookUpParts(const StressSources& sources, std::string_view folded, bool capitalised)
{
    std::string pattern;
    bool lookedUp = false;
    bool fromUserList = false;
    bool fromNames = false;
    for (std::size_t start = 0; start <= folded.size();) {
        const std::size_t end = std::min(folded.find('-', start), folded.size());
        const std::string part(folded.substr(start, end - start));
        if (start > 0)
            pattern += '-';
        if (russianVowelCount(part) < 2) {
            pattern += part;
        } else {
            const std::optional<Found> found = lookUpWhole(sources, part, capitalised && start == 0);
            if (!found)
                return std::nullopt;
            pattern += found->pattern;
            lookedUp = true;
            fromUserList = fromUserList || found->source == StressSource::UserList;
            fromNames = fromNames || found->source == StressSource::Name;
        }
        start = end + 1;
    }
    if (!lookedUp)
        return std::nullopt;
    return Found{pattern, fromUserList ? StressSource::UserList
                          : fromNames  ? StressSource::Name
                                       : StressSource::Dictionary};
}

bool isHomograph(const StressSources& sources, std::string_view folded)
{
    if (sources.homographs.empty())
        return false;
    if (sources.homographs.count(std::string(folded)) > 0)
        return true;
    // The review looks the parts of a hyphenated word up as words of their own.
    if (folded.find('-') == std::string_view::npos)
        return false;
    for (std::size_t start = 0; start <= folded.size();) {
        const std::size_t end = std::min(folded.find('-', start), folded.size());
        if (sources.homographs.count(std::string(folded.substr(start, end - start))) > 0)
            return true;
        start = end + 1;
    }
    return false;
}

// A word whose stress is marked by a "+" or the acute accent: without the marks, a word of
// Russian letters of two or more vowels.
bool marksStressBySign(std::string_view word)
{
    if (word.find('+') == std::string_view::npos && word.find(Acute) == std::string_view::npos)
        return false;
    std::string bare;
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (word[at] == '+')
            continue;
        if (word.substr(at, Acute.size()) == Acute) {
            ++at;
            continue;
        }
        bare += word[at];
    }
    std::string folded;
    return foldRussianWord(bare, folded) && russianVowelCount(folded) >= 2;
}

bool hasLowerCaseLetter(std::string_view word)
{
    for (std::size_t at = 0; at < word.size(); ++at)
        if (russianLetterAt(word, at) != 0) {
            if (!isCapitalRussianLetterAt(word, at))
                return true;
            ++at;
        }
    return false;
}

bool hasYo(std::string_view word)
{
    return word.find("\xD1\x91") != std::string_view::npos || word.find("\xD0\x81") != std::string_view::npos;
}

// The distinct spellings of the text's words, in order of first occurrence, with their counts.
struct DistinctWords {
    std::vector<std::string_view> words;
    std::vector<std::size_t> counts;
};

DistinctWords distinctWords(std::string_view text)
{
    DistinctWords distinct;
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(1 << 16);
    forEachWordToStress(text, [&](std::string_view word, std::size_t) {
        const auto [place, added] = ids.try_emplace(word, static_cast<std::uint32_t>(distinct.words.size()));
        if (added) {
            distinct.words.push_back(word);
            distinct.counts.push_back(1);
        } else {
            ++distinct.counts[place->second];
        }
    });
    return distinct;
}

} // namespace

std::string_view stressSourceName(StressSource source)
{
    switch (source) {
    case StressSource::Dictionary:
        return "словарь";
    case StressSource::UserList:
        return "свой список";
    case StressSource::Name:
        return "имя";
    case StressSource::Unknown:
        break;
    }
    return "неизвестно";
}

std::unordered_set<std::string> homographKeys(const Lines& homographLines)
{
    std::unordered_set<std::string> keys;
    for (const std::string& line : homographLines) {
        const std::string_view key = homographKey(line);
        if (!key.empty())
            keys.insert(toLowerWithYoAsYe(key));
    }
    return keys;
}

StressSurvey surveyStresses(std::string_view text, const StressSources& sources)
{
    StressSurvey survey;
    const DistinctWords distinct = distinctWords(text);
    std::string folded;
    for (std::size_t index = 0; index < distinct.words.size(); ++index) {
        const std::string_view word = distinct.words[index];
        const std::size_t count = distinct.counts[index];
        if (!foldRussianWord(word, folded)) {
            if (marksStressBySign(word)) {
                survey.multiVowelWords += count;
                survey.alreadyStressed += count;
            }
            continue;
        }
        if (russianVowelCount(folded) < 2)
            continue;
        survey.multiVowelWords += count;
        if (hasYo(word) || hasInnerCapitalStress(word)) {
            survey.alreadyStressed += count;
            continue;
        }
        if (!hasLowerCaseLetter(word)) {
            survey.capitalWords += count;
            continue;
        }
        if (isHomograph(sources, folded)) {
            survey.homographWords += count;
            continue;
        }
        const bool capitalised = isCapitalRussianLetterAt(word, 0);
        std::optional<Found> found = lookUpWhole(sources, folded, capitalised);
        if (!found && folded.find('-') != std::string::npos)
            found = lookUpParts(sources, folded, capitalised);
        if (!found) {
            survey.unknown.push_back({std::string(word), {}, count, StressSource::Unknown});
            continue;
        }
        std::optional<std::string> stressed = stressedLike(word, found->pattern);
        if (!stressed) {
            // Its stressed vowel is the capital it starts with: the text shows it already.
            survey.alreadyStressed += count;
            continue;
        }
        survey.known.push_back({std::string(word), std::move(*stressed), count, found->source});
    }
    return survey;
}

std::optional<std::string> stressedLike(std::string_view word, std::string_view pattern)
{
    std::string wordKey;
    std::string patternKey;
    if (!foldRussianWord(word, wordKey) || !foldRussianWord(pattern, patternKey) || wordKey != patternKey)
        return std::nullopt;
    // Both are Russian letters of two bytes and hyphens, at the same places.
    std::string stressed;
    stressed.reserve(word.size());
    for (std::size_t at = 0; at < word.size(); ++at) {
        const char32_t letter = russianLetterAt(word, at);
        if (letter == 0) {
            stressed += word[at];
            continue;
        }
        const char32_t marked = russianLetterAt(pattern, at);
        const bool stress = isRussianVowelLetter(marked) && isCapitalRussianLetterAt(pattern, at);
        const char32_t written = marked == U'ё' && letter == U'е' ? U'ё' : letter;
        appendRussianLetter(stressed, written, stress || isCapitalRussianLetterAt(word, at));
        ++at;
    }
    if (stressed == word)
        return std::nullopt;
    return stressed;
}

TextEdits stressEdits(std::string_view text, const std::unordered_map<std::string, std::string>& chosen)
{
    std::unordered_map<std::string_view, std::string_view> stressedOf;
    stressedOf.reserve(chosen.size());
    for (const auto& [word, stressed] : chosen)
        if (!word.empty() && stressed != word)
            stressedOf.emplace(word, stressed);
    TextEdits edits;
    if (stressedOf.empty())
        return edits;
    forEachWordToStress(text, [&](std::string_view word, std::size_t offset) {
        if (const auto found = stressedOf.find(word); found != stressedOf.end())
            edits.push_back({offset, word.size(), std::string(found->second)});
    });
    return edits;
}

Lines firstLetterStressLines(const std::unordered_map<std::string, std::string>& chosen)
{
    Lines lines;
    for (const auto& [word, stressed] : chosen) {
        const char32_t first = russianLetterAt(stressed, 0);
        if (first == 0 || !isRussianVowelLetter(first) || !isCapitalRussianLetterAt(stressed, 0) ||
            isCapitalRussianLetterAt(word, 0))
            continue;
        // Only that capital: another would be taken for a stress too.
        bool otherCapital = false;
        for (std::size_t at = 2; at < stressed.size() && !otherCapital; ++at)
            otherCapital = isCapitalRussianLetterAt(stressed, at);
        if (!otherCapital)
            lines.push_back(word + "=" + stressed);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace verbonik
