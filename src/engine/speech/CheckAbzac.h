#pragma once

#include "text/Lines.h"

#include <string_view>

namespace verbonik {

// The 100 ms pause of a paragraph end, in working form.
inline constexpr std::string_view ParagraphPause = "<silence_msec=\"100\"/>";

// The text without spaces, control characters and no-break spaces at its end.
std::string_view trimEndForSpeech(std::string_view text);
// The same at both ends.
std::string_view trimForSpeech(std::string_view text);

// Paragraph pauses and hyphen joins: every line but the last that ends in sentence
// punctuation right after markup gets a 100 ms pause; trailing blank lines go; lines broken
// after a hyphen are joined. Running it again on its result changes nothing.
void CheckAbzac(Lines& lines);

} // namespace verbonik
