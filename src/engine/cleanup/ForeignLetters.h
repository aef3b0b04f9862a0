#pragma once

#include "text/Lines.h"
#include "text/TextEdits.h"

#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// Whether one character (one UTF-8 sequence) belongs to the Russian character class:
// Cyrillic а-я, А-Я, ё, Ё, digits, № … „ “ ’ — – « » soft hyphen and no-break space, and the
// ASCII signs space ! " # $ % & ( ) * + , - / ; < = > ? @ [ \ ] _ ` { | } ~.
bool TestChar(std::string_view character);

// The word with its 22 Latin look-alikes written as the Cyrillic letters they resemble.
std::string ReplaceLatChar(std::string_view word);

// Every word of the lines holding a character outside the Russian class, in text order, one
// entry per occurrence; words are split at ASCII controls, space and " ' ( ) , - . / : ; [ \ ] ` { }.
Lines foreignWords(const Lines& lines);

// Whether a found word mixes Latin and Cyrillic letters (a Russian word with look-alikes typed
// in), rather than being written wholly in another alphabet.
bool mixesLatinAndCyrillic(std::string_view word);

// The replacement pass over the ticked words, in list order: each word is looked for in the
// text from the end of the previous hit on (a miss leaves that place as it is, and an
// occurrence inside a longer word counts), and its look-alikes are written in Cyrillic there.
// The replacements keep every character's place, and each next search starts after them, so
// the text is searched as it was before the pass.
class ForeignWordPass {
public:
    explicit ForeignWordPass(std::string_view text) : text_(text) {}

    // The next place of `word` and its replacement there (which may leave it as it is), or
    // nothing.
    std::optional<TextEdit> next(std::string_view word);

private:
    std::string_view text_;
    std::size_t from_ = 0;
};

// The whole pass without questions: the edits that change something.
TextEdits foreignWordEdits(std::string_view text, const Lines& tickedWords);

} // namespace verbonik
