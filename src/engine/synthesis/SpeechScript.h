#pragma once

#include "stress/StressedSpellings.h"

#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// One step of what a synthesizer says: a text (plain words, "+" before each stressed vowel)
// or, when the text is empty, a pause of `pauseMs` milliseconds.
struct SpeechPiece {
    std::string text;
    int pauseMs = 0;

    bool operator==(const SpeechPiece&) const = default;
};
using SpeechScript = std::vector<SpeechPiece>;

// Longest pause a script keeps; longer pause markup is cut to it.
inline constexpr int LongestPauseMs = 60000;

// A text with speech markup as the synthesizer is to say it: each pause markup
// (<silence msec="300"/>, or its working form <silence_msec="300"/>) becomes a pause of its
// length, other markup (phoneme transcriptions for another engine) is left out, every line
// becomes a text of its own, and its stresses become "+" stresses (see plusText).
SpeechScript scriptOfText(std::string_view text, const StressedSpellings& spellings = {});

} // namespace verbonik
