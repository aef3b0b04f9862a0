#pragma once

#include "text/Lines.h"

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

} // namespace verbonik
