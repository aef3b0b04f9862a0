/*
 * Reads and writes the user's list of "word=stressed" lines. parse decodes the bytes, splits each
 * line at its first "=", turns typed marks into capital vowels with typedStress, keeps only
 * entries that marksStressOf accepts, and stores the normalised spelling under the folded word.
 * addUserStresses rereads the file the same way, replaces matching lines in place or appends new
 * ones, and writes the whole list back.
 */
#include "stress/UserStresses.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/UserFolders.h"
#include "stress/RussianWord.h"
#include "stress/StressNotation.h"
#include "text/CaseMapping.h"
#include "text/Encodings.h"
#include "text/Lines.h"
#include "text/Trim.h"
#include "text/Utf8.h"

namespace verbonik {
namespace {

std::string decodeList(std::string_view bytes)
{
    // A UTF-8 byte order mark is dropped before the validity check; any text that is not valid
    // UTF-8 is read as Windows-1251.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return isValidUtf8(bytes) ? std::string(bytes) : windows1251ToUtf8(bytes);
}

// A line's word and stressed spelling, trimmed; false for a line without "=".
bool splitEntry(std::string_view line, std::string_view& word, std::string_view& stressed)
{
    // Only the first "=" splits the line, so any later "=" stays in the stressed side.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    word = trimControlAndSpace(line.substr(0, equals));
    stressed = trimControlAndSpace(line.substr(equals + 1));
    return true;
}

bool isUpperRussianVowelAt(std::string_view word, std::size_t at)
{
    return isCapitalRussianLetterAt(word, at) && isRussianVowelLetter(russianLetterAt(word, at));
}

// The stressed spelling as the list keeps it: every letter in lower case but the stressed
// vowel. A capital first vowel is the stress only when no later vowel is a capital.
std::string normalisedStress(std::string_view stressed)
{
    bool innerCapital = false;
    // Starting at byte 2 passes over a first letter of two bytes, so it never counts as inner. For
    // "ОблАко" the inner "А" sets innerCapital and the first "О" is lowered, giving "облАко"; for
    // "Облако" the "О" is kept.
    for (std::size_t at = 2; at + 1 < stressed.size(); ++at)
        innerCapital = innerCapital || isUpperRussianVowelAt(stressed, at);
    std::string result;
    for (std::size_t at = 0; at < stressed.size();) {
        const std::size_t length = utf8CharLength(static_cast<unsigned char>(stressed[at]));
        const std::string_view letter = stressed.substr(at, length);
        const bool keep = isUpperRussianVowelAt(stressed, at) && (at > 0 || !innerCapital);
        result += keep ? std::string(letter) : toLowerUtf8(letter);
        at += length;
    }
    return result;
}

} // namespace

bool marksStressOf(std::string_view word, std::string_view stressed)
{
    std::string wordKey;
    std::string stressedKey;
    // The two sides must fold to the same key; otherwise the right side is not the same word.
    if (!foldRussianWord(word, wordKey) || !foldRussianWord(stressed, stressedKey) || wordKey != stressedKey)
        return false;
    // A capital vowel beside lower-case letters, or "ё"; capitals alone tell nothing.
    bool mark = false;
    bool lowerCase = false;
    // A recognised Russian letter takes two bytes, hence the extra ++at; any other byte is passed
    // over one at a time.
    for (std::size_t at = 0; at + 1 < stressed.size(); ++at) {
        const char32_t letter = russianLetterAt(stressed, at);
        if (letter == 0)
            continue;
        const bool capital = isCapitalRussianLetterAt(stressed, at);
        mark = mark || letter == U'ё' || (capital && isRussianVowelLetter(letter));
        lowerCase = lowerCase || !capital;
        ++at;
    }
    // "слОво" and "ёлка" give true; "СЛОВО" has a capital vowel but no lower-case letter, so it
    // gives false.
    return mark && lowerCase;
}

std::string typedStress(std::string_view typed)
{
    std::string capitals = readStressMarks(typed).text;
    // Signs still present after reading mean a mark was not turned into a capital. The word is
    // then read again against a one-line list whose spelling is the bare word with its first
    // letter capitalised: "+облако" gives the list "облако=Облако".
    if (!hasStressSign(capitals))
        return capitals;
    // A mark on the first vowel is read only for a spelling that starts with that capital.
    const std::string bare = withoutStressSigns(typed);
    const char32_t first = russianLetterAt(bare, 0);
    // A word that does not start with a Russian letter keeps the partly read result.
    if (first == 0)
        return capitals;
    std::string spelling;
    appendRussianLetter(spelling, first, true);
    spelling += bare.substr(2);
    return readStressMarks(typed, StressedSpellings(Lines{bare + "=" + spelling})).text;
}

UserStresses UserStresses::parse(std::string_view text)
{
    UserStresses list;
    const std::string decoded = decodeList(text);
    std::string key;
    for (const std::string& line : splitLines(decoded)) {
        std::string_view word;
        std::string_view stressed;
        if (!splitEntry(line, word, stressed))
            continue;
        const std::string capitals = typedStress(stressed);
        if (!marksStressOf(word, capitals) || !foldRussianWord(word, key))
            continue;
        // A later line for the same folded word overwrites an earlier one.
        list.stressed_[key] = normalisedStress(capitals);
    }
    return list;
}

UserStresses UserStresses::load(const std::filesystem::path& path)
{
    std::error_code failure;
    // An error from exists makes it return false, so such a path also gives an empty list.
    if (!std::filesystem::exists(path, failure))
        return {};
    return parse(readFileBytes(path));
}

const std::string* UserStresses::find(std::string_view foldedWord) const
{
    // The map has no transparent hash, so each lookup builds a std::string.
    const auto found = stressed_.find(std::string(foldedWord));
    return found == stressed_.end() ? nullptr : &found->second;
}

std::filesystem::path userStressesPath()
{
    return userDataFolder() / "Ударения.txt";
}

void addUserStresses(const std::filesystem::path& path,
                     const std::vector<std::pair<std::string, std::string>>& wordsAndStresses)
{
    std::error_code failure;
    Lines lines;
    // Lines are kept decoded, so the file is written back as UTF-8 and without a byte order mark.
    if (std::filesystem::exists(path, failure))
        lines = splitLines(decodeList(readFileBytes(path)));
    std::string key;
    std::string lineKey;
    for (const auto& [word, stressed] : wordsAndStresses) {
        // Unlike parse, the stressed side does not go through typedStress, so its stress must
        // already be written as a capital or "ё".
        if (!marksStressOf(word, stressed) || !foldRussianWord(word, key))
            continue;
        const std::string line = toLowerUtf8(word) + "=" + normalisedStress(stressed);
        bool replaced = false;
        // Every line whose folded word matches takes the new line, duplicates included; a pair
        // added earlier in the same call is replaced as well.
        for (std::string& old : lines) {
            std::string_view oldWord;
            std::string_view oldStressed;
            if (splitEntry(old, oldWord, oldStressed) && foldRussianWord(oldWord, lineKey) && lineKey == key) {
                old = line;
                replaced = true;
            }
        }
        if (!replaced)
            lines.push_back(line);
    }
    // The error code from creating the folder is not read; a folder that cannot be made shows up
    // when the file is written.
    std::filesystem::create_directories(path.parent_path(), failure);
    writeFileAtomically(path, linesWithLineFeeds(lines));
}

} // namespace verbonik
