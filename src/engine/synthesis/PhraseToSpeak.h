#pragma once

#include "homographs/FoundTable.h"
#include "synthesis/SpeechScript.h"
#include "text/Regex.h"

#include <string_view>

namespace verbonik {

// What "Прослушать" says for a record: its phrase with `variant` written over the occurrence
// the record stands for (found as the replacement finds it, with `expression` and the
// `separators`), every stressed word in "+" notation (a word spelt as one of `spellings` too),
// markup for other engines left out. A phrase in which the occurrence is not found is said as
// it stands.
SpeechScript phraseToSpeak(const FoundRecord& record, const Regex& expression, std::string_view separators,
                           std::string_view variant, const StressedSpellings& spellings = {});

} // namespace verbonik
