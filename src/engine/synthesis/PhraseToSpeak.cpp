/*
 * Builds the speech script for a record's phrase, writing the variant over the record's own
 * occurrence when it is found and a variant is given.
 */
#include "synthesis/PhraseToSpeak.h"

#include "review/PhraseOccurrences.h"

namespace verbonik {

SpeechScript phraseToSpeak(const FoundRecord& record, const Regex& expression, std::string_view separators,
                           std::string_view variant, const StressedSpellings& spellings)
{
    const PhraseOccurrences occurrences = findOccurrences(record, expression, separators);
    std::string phrase = record.phrase;
    if (occurrences.hasOwn() && !variant.empty()) {
        const Letters own = occurrences.letters[occurrences.own];
        // Replaces the bytes from own.from up to own.to, so the variant may be longer or shorter.
        phrase.replace(own.from, own.to - own.from, variant);
    }
    return scriptOfText(phrase, spellings);
}

} // namespace verbonik
