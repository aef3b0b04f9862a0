#pragma once

#include "stress/StressDictionary.h"
#include "stress/UserStresses.h"
#include "text/Lines.h"
#include "text/TextEdits.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace verbonik {

// Where a proposed stress comes from.
enum class StressSource { Dictionary, UserList, Name, Unknown };

// "словарь", "свой список", "имя", "неизвестно".
std::string_view stressSourceName(StressSource source);

// What the look-up consults: the dictionary (maybe none), the user's list (maybe none) and
// the keys of the homograph list, whose words are never stressed here.
struct StressSources {
    const StressDictionary* dictionary = nullptr;
    const UserStresses* userList = nullptr;
    std::unordered_set<std::string> homographs;  // in lower case with "ё" read as "е"
};

// The keys of homograph list lines ("замок=зАмок,замОк"), as StressSources holds them.
std::unordered_set<std::string> homographKeys(const Lines& homographLines);

// One distinct word (exact spelling) of a text: its stressed spelling (empty when unknown),
// the number of its occurrences, and where the stress comes from.
struct WordStress {
    std::string word;
    std::string stressed;
    std::size_t count = 0;
    StressSource source = StressSource::Unknown;
};

// The words of a text that get a stress here: those of Russian letters with two or more
// vowels, no stress yet (no inner capital vowel, no "ё", no "+" or acute accent), not all in
// capitals, and not homographs of the list.
struct StressSurvey {
    std::vector<WordStress> known;    // in the order of their first occurrence
    std::vector<WordStress> unknown;  // likewise, the stressed spelling empty
    // Occurrences, for the coverage: every word of Russian letters with two or more vowels,
    // and those of them already stressed, homographs, and words in capitals.
    std::size_t multiVowelWords = 0;
    std::size_t alreadyStressed = 0;
    std::size_t homographWords = 0;
    std::size_t capitalWords = 0;
    // Where the listed words stand, in text order: the byte offset, and the word — an index
    // into `known`, or known.size() plus an index into `unknown`.
    struct Place {
        std::uint32_t offset = 0;
        std::uint32_t word = 0;
    };
    std::vector<Place> places;
};

// Looks every such word of the text (of less than 4 GB) up: the user's list first, then the dictionary (a word
// with a capital first letter prefers the names' entry, another word the common one; an entry
// whose forms disagree tells nothing). A hyphenated word unknown as a whole is stressed part by
// part when every part of two or more vowels is known.
StressSurvey surveyStresses(std::string_view text, const StressSources& sources);

// The word with the stress of `pattern` (the same letters, any case, its stressed vowel a
// capital or "ё") written in: that vowel in capitals, "е" made "ё" where the pattern has it.
// Nothing when the pattern is another word, or when the word would not change (its stressed
// vowel is its capital first letter already).
std::optional<std::string> stressedLike(std::string_view word, std::string_view pattern);

// The edits writing, for each word the survey of `text` listed, the stressed spelling
// `chosen[word]` (the word's index as in StressSurvey::places; empty for a word left as it is)
// at every place of the word, one edit for each letter that changes. `stressedWords`, when
// given, takes the number of words given a stress.
TextEdits stressEdits(std::string_view text, const StressSurvey& survey, const std::vector<std::string>& chosen,
                      std::size_t* stressedWords = nullptr);

// The edits writing the stressed spelling of each word of `chosen` (exact spelling to stressed
// spelling, of the same length) at every occurrence of the word in the text: one edit for
// each letter that changes, so their number is the number of stresses written. `stressedWords`,
// when given, takes the number of the chosen words that the text holds.
TextEdits stressEdits(std::string_view text, const std::unordered_map<std::string, std::string>& chosen,
                      std::size_t* stressedWords = nullptr);

// The chosen stresses that fall on the capital a word now starts with ("это" written "Это"),
// as homograph-list lines ("это=Это"): a notation tells such a capital from a sentence's first
// letter only by these spellings (stress/StressedSpellings.h).
Lines firstLetterStressLines(const std::unordered_map<std::string, std::string>& chosen);

} // namespace verbonik
