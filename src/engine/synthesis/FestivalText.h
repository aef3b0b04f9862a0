#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// A "+" text as Festival's Russian voice can say it. The voice's letter-to-sound rules fail on
// a whole utterance for one character they do not know (a dash, a quote, "№"), so only
// letters, digits, hyphens, "+" before a vowel and sentence punctuation at a word's end are
// kept; a dash or an ellipsis after a word becomes a comma or a full stop, anything else a
// space.
std::string festivalText(std::string_view plusText);

// `text` as a string literal of Festival's Scheme.
std::string schemeString(std::string_view text);

} // namespace verbonik
