#include "review/PhraseOccurrences.h"

#include "Error.h"
#include "text/CaseMapping.h"
#include "text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace verbonik {

bool isLetterOrDigit(std::int32_t c)
{
    return c >= 0 && u_isalnum(c);
}

bool holdsYo(std::string_view text)
{
    return text.find("ё") != std::string_view::npos || text.find("Ё") != std::string_view::npos;
}

bool endsInsideWord(std::string_view text, std::size_t to)
{
    return isLetterOrDigit(codePointBefore(text, to)) && isLetterOrDigit(codePointAt(text, to));
}

namespace {

// The separator in front of the homograph that is kept when only the match's start is known:
// white space or one of the separators.
std::size_t keptSeparatorLength(std::string_view match, std::string_view separators)
{
    const UChar32 c = codePointAt(match, 0);
    if (c < 0)
        return 0;
    const std::size_t length = static_cast<std::size_t>(U8_LENGTH(c));
    if (u_isUWhiteSpace(c) || separators.find(match.substr(0, length)) != std::string_view::npos)
        return length;
    return 0;
}

// The match whose letters lie nearest the middle of the phrase, among those that may be
// replaced: not running on into a word, not spelt with "ё" where the homograph has "е".
std::size_t nearestTheMiddle(std::string_view phrase, const std::vector<Letters>& letters, bool keyHasYo)
{
    const std::size_t length = codePointCount(phrase);
    std::size_t best = PhraseOccurrences::none;
    std::size_t bestDistance = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::string_view word = phrase.substr(letters[i].from, letters[i].to - letters[i].from);
        if (endsInsideWord(phrase, letters[i].to) || (!keyHasYo && holdsYo(word)))
            continue;
        // Twice the distance of the letters' centre from the phrase's, in characters.
        const std::size_t centre = 2 * codePointCount(phrase.substr(0, letters[i].from)) + codePointCount(word);
        const std::size_t distance = centre > length ? centre - length : length - centre;
        if (best == PhraseOccurrences::none || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

PhraseOccurrences findOccurrences(const FoundRecord& record, const Regex& expression, std::string_view separators)
{
    PhraseOccurrences result;
    result.folded = toLowerWithYoAsYe(record.phrase);
    const std::string key = toLowerWithYoAsYe(record.omograph);
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    try {
        matches = expression.allMatches(result.folded);
    } catch (const Error& failure) {
        throw Error("Замена омографа \"" + record.omograph + "\" остановлена: " + failure.what());
    }
    for (const auto& [offset, matchLength] : matches) {
        // The homograph's letters within the match; the rest of the match stays as it is.
        const std::string_view match = std::string_view(result.folded).substr(offset, matchLength);
        Letters letters{offset, offset + matchLength};
        const std::size_t at = key.empty() ? std::string_view::npos : match.find(key);
        if (at != std::string_view::npos) {
            letters.from = offset + at;
            letters.to = letters.from + key.size();
        } else {
            letters.from = offset + keptSeparatorLength(match, separators);
        }
        if (letters.from < letters.to)
            result.letters.push_back(letters);
    }
    if (record.homographAt) {
        for (std::size_t i = 0; i < result.letters.size(); ++i)
            if (result.letters[i].from == *record.homographAt)
                result.own = i;
    } else {
        // A record read from a file does not know its occurrence: the search builds a phrase
        // around it, so the one nearest the middle stands for it.
        result.own = nearestTheMiddle(record.phrase, result.letters, holdsYo(record.omograph));
    }
    return result;
}

std::string asWrittenKey(const std::string& phrase, const PhraseOccurrences& occurrences)
{
    std::string key = phrase;
    for (std::size_t i = 0; i < occurrences.letters.size(); ++i)
        if (const Letters other = occurrences.letters[i]; i != occurrences.own)
            key.replace(other.from, other.to - other.from, occurrences.folded, other.from, other.to - other.from);
    return key;
}

} // namespace verbonik
