#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace verbonik {

// The user's own stresses, file "Ударения.txt" of the user's data folder: a line a word,
// "слово=слОво" — the word, "=", and the same word with its stressed vowel in capitals (or
// "ё"; a "+" before it or the acute accent after it do as well). Blanks around both sides are insignificant; a line whose right side is not its left
// side with a stress marked is passed over. UTF-8, else Windows-1251.
class UserStresses {
public:
    static UserStresses parse(std::string_view text);
    // A missing file is an empty list; a file that cannot be read throws Error.
    static UserStresses load(const std::filesystem::path& path);

    // The stressed spelling (lower case but the stress) of a word given in lower case with
    // "ё" read as "е"; nullptr when the list has no such word.
    const std::string* find(std::string_view foldedWord) const;
    std::size_t size() const { return stressed_.size(); }

private:
    std::unordered_map<std::string, std::string> stressed_;
};

// The file of the user's own stresses.
std::filesystem::path userStressesPath();

// Whether `stressed` is `word` with a stress marked: the same letters but for the case of its
// stressed vowel (or "е" written "ё").
bool marksStressOf(std::string_view word, std::string_view stressed);

// A stress as the user writes it — a capital vowel, a "+" before the vowel or the acute accent
// after it, the first vowel included ("+облако") — with capital vowels.
std::string typedStress(std::string_view typed);

// Adds words and their stressed spellings to the list file, which is made when missing: a
// word already there gets the new spelling in its line, the other lines stay as they were.
// The words are written in lower case. Throws Error when the file cannot be written.
void addUserStresses(const std::filesystem::path& path,
                     const std::vector<std::pair<std::string, std::string>>& wordsAndStresses);

} // namespace verbonik
