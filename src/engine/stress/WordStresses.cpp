#include "stress/WordStresses.h"

#include "Error.h"
#include "homographs/HomographList.h"
#include "stress/RussianWord.h"
#include "stress/StressWordScan.h"
#include "stress/StressedWord.h"
#include "text/CaseMapping.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace verbonik {
namespace {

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
    if (!hasStressSign(word))
        return false;
    const std::string bare = withoutStressSigns(word);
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
    std::vector<StressSurvey::Place> places;  // every word of the text, by its distinct index
};

DistinctWords distinctWords(std::string_view text)
{
    DistinctWords distinct;
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(1 << 16);
    distinct.places.reserve(text.size() / 8);
    forEachWordToStress(text, [&](std::string_view word, std::size_t offset) {
        const auto [place, added] = ids.try_emplace(word, static_cast<std::uint32_t>(distinct.words.size()));
        if (added) {
            distinct.words.push_back(word);
            distinct.counts.push_back(1);
        } else {
            ++distinct.counts[place->second];
        }
        // A word of two vowels has two letters at least: one-letter words are never listed.
        if (word.size() >= 4)
            distinct.places.push_back({static_cast<std::uint32_t>(offset), place->second});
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
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw Error("Текст слишком велик для поиска ударений: больше 4 ГБ.");
    StressSurvey survey;
    DistinctWords distinct = distinctWords(text);
    // What each distinct word became: unlisted, or known or unknown with its index.
    constexpr std::uint32_t Unlisted = std::numeric_limits<std::uint32_t>::max();
    constexpr std::uint32_t UnknownBit = std::uint32_t{1} << 31;
    std::vector<std::uint32_t> listedAs(distinct.words.size(), Unlisted);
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
            listedAs[index] = UnknownBit | static_cast<std::uint32_t>(survey.unknown.size());
            survey.unknown.push_back({std::string(word), {}, count, StressSource::Unknown});
            continue;
        }
        std::optional<std::string> stressed = stressedLike(word, found->pattern);
        if (!stressed) {
            // Its stressed vowel is the capital it starts with: the text shows it already.
            survey.alreadyStressed += count;
            continue;
        }
        listedAs[index] = static_cast<std::uint32_t>(survey.known.size());
        survey.known.push_back({std::string(word), std::move(*stressed), count, found->source});
    }
    const auto knownCount = static_cast<std::uint32_t>(survey.known.size());
    for (StressSurvey::Place& place : distinct.places) {
        const std::uint32_t listed = listedAs[place.word];
        if (listed == Unlisted)
            continue;
        place.word = (listed & UnknownBit) != 0 ? knownCount + (listed & ~UnknownBit) : listed;
        survey.places.push_back(place);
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

namespace {

// The chosen words for the replacement pass: most words of a book are not among them (the
// one-vowel words above all), so a word is first tried on a bit for its length and first
// letters, and only then looked up.
class ChosenWords {
public:
    explicit ChosenWords(const std::unordered_map<std::string, std::string>& chosen)
    {
        stressedOf_.reserve(chosen.size());
        for (const auto& [word, stressed] : chosen)
            if (!word.empty() && stressed != word && stressed.size() == word.size()) {
                stressedOf_.emplace(word, Stressed{stressed});
                const std::size_t bit = sieveBit(word);
                sieve_[bit / 64] |= std::uint64_t{1} << (bit % 64);
            }
    }

    bool empty() const { return stressedOf_.empty(); }

    // The stressed spelling of a word, or nullptr.
    const std::string_view* find(std::string_view word)
    {
        const std::size_t bit = sieveBit(word);
        if ((sieve_[bit / 64] >> (bit % 64) & 1) == 0)
            return nullptr;
        const auto found = stressedOf_.find(word);
        if (found == stressedOf_.end())
            return nullptr;
        found->second.met = true;
        return &found->second.spelling;
    }

    std::size_t metCount() const
    {
        return static_cast<std::size_t>(std::count_if(stressedOf_.begin(), stressedOf_.end(),
                                                      [](const auto& entry) { return entry.second.met; }));
    }

private:
    struct Stressed {
        std::string_view spelling;
        bool met = false;
    };
    static constexpr std::size_t SieveBits = std::size_t{1} << 16;

    static std::size_t sieveBit(std::string_view word)
    {
        std::uint32_t head = 0;
        for (std::size_t at = 0; at < 4 && at < word.size(); ++at)
            head = head << 8 | static_cast<unsigned char>(word[at]);
        const std::uint32_t mixed = (head ^ static_cast<std::uint32_t>(word.size()) * 0x9E3779B9u) * 0x85EBCA6Bu;
        return mixed >> 16;
    }

    std::unordered_map<std::string_view, Stressed> stressedOf_;
    std::vector<std::uint64_t> sieve_ = std::vector<std::uint64_t>(SieveBits / 64);
};

} // namespace

namespace {

// The edits of one word at `offset` given its stressed spelling of the same length.
void addLetterEdits(TextEdits& edits, std::string_view word, std::size_t offset, std::string_view stressed)
{
    // Only the letters that change: a stressed vowel is a letter of its own.
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (word[at] == stressed[at])
            continue;
        std::size_t start = at;
        while (start > 0 && (static_cast<unsigned char>(word[start]) & 0xC0) == 0x80)
            --start;
        const std::size_t length = std::min(utf8CharLength(static_cast<unsigned char>(word[start])), word.size() - start);
        edits.push_back({offset + start, length, std::string(stressed.substr(start, length))});
        at = start + length - 1;
    }
}

// Whether `word` stands at `offset` of the text; short words are compared inline.
bool sameBytes(std::string_view text, std::size_t offset, std::string_view word)
{
    if (offset + word.size() > text.size())
        return false;
    for (std::size_t at = 0; at < word.size(); ++at)
        if (text[offset + at] != word[at])
            return false;
    return true;
}

} // namespace

TextEdits stressEdits(std::string_view text, const StressSurvey& survey, const std::vector<std::string>& chosen,
                      std::size_t* stressedWords)
{
    const std::size_t listed = survey.known.size() + survey.unknown.size();
    const auto wordOf = [&survey](std::uint32_t index) -> const WordStress& {
        return index < survey.known.size() ? survey.known[index] : survey.unknown[index - survey.known.size()];
    };
    std::size_t places = 0;
    std::size_t words = 0;
    for (std::uint32_t index = 0; index < listed && index < chosen.size(); ++index) {
        const WordStress& word = wordOf(index);
        if (!chosen[index].empty() && chosen[index].size() == word.word.size() && chosen[index] != word.word) {
            places += word.count;
            ++words;
        }
    }
    TextEdits edits;
    edits.reserve(places);
    for (const StressSurvey::Place& place : survey.places) {
        if (place.word >= chosen.size())
            continue;
        const std::string& stressed = chosen[place.word];
        const std::string& word = wordOf(place.word).word;
        // A text other than the survey's is left as it is where it differs.
        if (stressed.empty() || stressed.size() != word.size() || !sameBytes(text, place.offset, word))
            continue;
        addLetterEdits(edits, word, place.offset, stressed);
    }
    if (stressedWords != nullptr)
        *stressedWords = words;
    return edits;
}

TextEdits stressEdits(std::string_view text, const std::unordered_map<std::string, std::string>& chosen,
                      std::size_t* stressedWords)
{
    ChosenWords words(chosen);
    TextEdits edits;
    if (!words.empty())
        forEachWordToStress(text, [&](std::string_view word, std::size_t offset) {
            if (const std::string_view* stressed = words.find(word))
                addLetterEdits(edits, word, offset, *stressed);
        });
    if (stressedWords != nullptr)
        *stressedWords = words.metCount();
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
