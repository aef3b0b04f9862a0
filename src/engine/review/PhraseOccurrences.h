#pragma once

#include "homographs/FoundTable.h"
#include "text/Regex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// The bytes of a homograph's letters in a phrase.
struct Letters {
    std::size_t from = 0;
    std::size_t to = 0;
};

// A record's phrase as the replacement reads it: lower-cased with ё read as е (the form it is
// looked up in), the letters of every match of the expression in it, and which of them is the
// occurrence the record stands for.
struct PhraseOccurrences {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::string folded;
    std::vector<Letters> letters;
    std::size_t own = none;

    bool hasOwn() const { return own != none; }
    // Where the own occurrence begins in the phrase, or `none`.
    std::size_t ownFrom() const { return hasOwn() ? letters[own].from : none; }
};

// The occurrences of the record's homograph in its phrase: the matches of `expression`
// (prefix + homograph + suffix), less the separator that begins a match (white space or one
// of `separators`). The record's own one is where the search found it; a record read from a
// file takes the one nearest the phrase's middle that may be replaced. Throws Error naming the
// homograph when the expression fails.
PhraseOccurrences findOccurrences(const FoundRecord& record, const Regex& expression, std::string_view separators);

// The phrase with its other occurrences of the homograph lower-cased: what the text holds at
// the record's place as long as nothing but their own records has changed it.
std::string asWrittenKey(const std::string& phrase, const PhraseOccurrences& occurrences);

bool isLetterOrDigit(std::int32_t c);
// Whether the letters ending at byte `to` of `text` run on into a word.
bool endsInsideWord(std::string_view text, std::size_t to);
// Whether the text holds "ё" or "Ё".
bool holdsYo(std::string_view text);

} // namespace verbonik
