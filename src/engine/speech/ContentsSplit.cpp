/*
 * Finds the lines that may begin a part of a text, splits the lines at the candidates the caller
 * checked and writes each part to its own file. contentsCandidates gives the first line and the
 * heading lines, with their indexes. contentsParts takes those candidates with a parallel vector
 * of checks and cuts the lines at each checked index. writeContentsParts writes the result out.
 */
#include "speech/ContentsSplit.h"

#include "speech/CheckAbzac.h"
#include "speech/SpeechParts.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/Trim.h"
#include "text/Utf8.h"
#include "text/Words.h"

#include <charconv>

namespace verbonik {
namespace {

// Each entry is framed by bars and the lookup adds bars around the word, so only whole entries
// match: "глава" finds "|глава|", but "глав" matches nothing.
constexpr std::string_view Keywords = "|введение|пролог|книга|часть|глава|эпилог|заключение|примечания|notes|***|*|<silence|";

// The ASCII delimiters of the homograph search (the first word of a heading is taken by them).
const DelimiterSet& headingDelimiters()
{
    static const DelimiterSet set(true, " !\"'(),-./:;?[\\]`{}");
    return set;
}

std::string_view beforePunctuation(std::string_view text)
{
    // With none of these marks, find_first_of gives npos and the whole text is kept: "Глава 1.
    // Начало" gives "Глава 1".
    return text.substr(0, text.find_first_of("!,.:;?"));
}

bool isInteger(std::string_view word)
{
    long long value = 0;
    // A leading plus is stepped over by hand because from_chars does not take one, so "+5" counts
    // as 5.
    const char* begin = word.data() + (!word.empty() && word[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, word.data() + word.size(), value);
    // The whole word must be read and must fit a 32-bit int: "12a" stops at 'a' and fails, and "-"
    // alone reads nothing.
    return error == std::errc() && end == word.data() + word.size() && begin != end && value >= INT32_MIN &&
           value <= INT32_MAX;
}

bool onlyAsterisks(std::string_view text)
{
    // A line of spaces only, with no asterisk, is no heading.
    return !text.empty() && text.find('*') != std::string_view::npos &&
           text.find_first_not_of("* ") == std::string_view::npos;
}

bool isHeading(std::string_view line, std::string_view heading)
{
    std::string_view first;
    forEachWord(heading, headingDelimiters(), [&first](std::string_view word, std::size_t) {
        if (first.empty())
            first = word;
    });
    first = trimControlAndSpace(first);
    if (first.empty())
        return false;
    // Keyword and asterisk headings are accepted before the word count below, so they may run on
    // with more words.
    if (Keywords.find("|" + toLowerUtf8(first) + "|") != std::string_view::npos)
        return true;
    // A line of asterisks and spaces ("**", "* * *").
    if (onlyAsterisks(heading))
        return true;
    std::size_t spaceWords = 0;
    // Words are counted in the whole line, split on spaces only: "XIV" passes on, "XIV глава"
    // stops here.
    forEachWord(line, DelimiterSet(false, " "), [&spaceWords](std::string_view, std::size_t) { ++spaceWords; });
    if (spaceWords > 1)
        return false;
    return isInteger(first) || (codePointCount(first) <= 9 && CheckRomanNumber(first));
}

} // namespace

bool RomanChar(std::string_view character)
{
    static constexpr std::string_view Accepted[] = {"Х", "С", "М", "І", "X", "V", "M", "L", "I", "D", "C"};
    for (const std::string_view accepted : Accepted)
        if (character == accepted)
            return true;
    return false;
}

bool CheckRomanNumber(std::string_view word)
{
    const std::string upper = toUpperUtf8(trimControlAndSpace(word));
    const std::string_view trimmed = trimControlAndSpace(upper);
    if (codePointCount(trimmed) > 9)
        return false;
    for (std::size_t at = 0; at < trimmed.size();) {
        // Steps one whole UTF-8 character at a time, so a two-byte Cyrillic look-alike is compared
        // as one character.
        const std::size_t length = utf8CharLength(static_cast<unsigned char>(trimmed[at]));
        if (!RomanChar(trimmed.substr(at, length)))
            return false;
        at += length;
    }
    return true;
}

std::vector<ContentsCandidate> contentsCandidates(const Lines& lines, std::size_t notesLine)
{
    std::vector<ContentsCandidate> candidates;
    if (lines.empty())
        return candidates;
    // The first line is kept untrimmed, whatever it holds, and is not checked as a heading.
    candidates.push_back({lines[0], 0});
    const std::size_t end = notesLine < lines.size() ? notesLine + 1 : lines.size();
    for (std::size_t i = 1; i < end; ++i) {
        const std::string_view heading = beforePunctuation(trimForSpeech(lines[i]));
        if (isHeading(lines[i], heading))
            candidates.push_back({std::string(heading), i});
    }
    return candidates;
}

std::vector<Lines> contentsParts(const Lines& lines, const std::vector<ContentsCandidate>& candidates,
                                 const std::vector<bool>& checked, int pauseMs)
{
    std::vector<std::size_t> splits;
    // A candidate past the end of `checked` counts as unchecked.
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (k < checked.size() && checked[k])
            splits.push_back(candidates[k].line);
    splits.push_back(lines.size());  // the end mark

    std::vector<Lines> parts;
    std::size_t start = 0;
    for (const std::size_t end : splits) {
        Lines part;
        for (std::size_t i = start; i < end; ++i) {
            part.push_back(lines[i]);
            // With pauseMs 500, the added line is <silence msec="500"/>.
            if (i == start && pauseMs > 0 && lines[i].find('<') == std::string::npos)
                part.push_back("<silence msec=\"" + std::to_string(pauseMs) + "\"/>");
        }
        parts.push_back(std::move(part));
        // Each part runs from the previous split up to, not including, this one.
        start = end;
    }
    return parts;
}

std::vector<std::string> writeContentsParts(const std::string& chosen, const std::vector<Lines>& parts,
                                            std::string* earlierRunCutShort)
{
    std::vector<std::string> written;
    for (const std::filesystem::path& file : writePartFiles(chosen, parts, earlierRunCutShort))
        written.push_back(file.string());
    return written;
}

} // namespace verbonik
