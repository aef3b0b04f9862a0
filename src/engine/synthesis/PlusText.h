#pragma once

#include "stress/StressedSpellings.h"

#include <string>
#include <string_view>

namespace verbonik {

// The text with its stresses written the way the synthesizers read them, "+" before the
// stressed vowel ("зам+ок"), whichever way they came: capital vowels ("замОк"; with
// `spellings`, also a word spelt as a stressed variant, "Атлас"), "+" or U+0301.
std::string plusText(std::string_view text, const StressedSpellings& spellings = {});

} // namespace verbonik
