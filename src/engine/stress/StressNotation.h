#pragma once

#include "stress/StressedSpellings.h"
#include "text/TextEdits.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// How a stress is written in a text that leaves the program. Inside the program a stress is
// always a capital vowel ("зАмок"); synthesizers ask for a "+" before the vowel ("з+амок",
// Festival's Russian voice, Silero, RHVoice) or the combining acute U+0301 after it ("за́мок").
enum class StressNotation { Capital, Plus, Acute };

// "capital", "plus", "acute": the names of the command line; nullopt for any other name.
std::optional<StressNotation> stressNotationFromName(std::string_view name);
std::string_view stressNotationName(StressNotation notation);

// The text with its capital-vowel stresses written in `notation`, in one pass. A capital
// vowel is a stress when its word carries a stress (stress/StressedWord.h) and it stands
// after the word's first letter between letters that are not capitals ("замОк", "ВИна",
// "кто-тО"; not "КамАЗ", "ВИНА", a sentence's first letter), or when the word is spelt exactly
// as one of `variants` (then each of its capital vowels is one, "Атлас" included). The stressed
// vowel is written in lower case: "+" before it, or U+0301 after it; "ё" needs no mark and
// loses its capital only. Every other byte stays; Capital gives the text back unchanged.
std::string writeStressesAs(std::string_view text, StressNotation notation,
                            const StressedSpellings& variants = {});

// A notation with the variants it is written with, for writing many texts alike (part files,
// preview lines).
struct StressWriter {
    StressNotation notation = StressNotation::Capital;
    StressedSpellings variants;

    std::string operator()(std::string_view text) const { return writeStressesAs(text, notation, variants); }
    // Every line written in place.
    void writeLines(Lines& lines) const;
};

// What reading a text's "+" and U+0301 stresses gives.
struct ReadStressMarks {
    std::string text;             // the stresses as capital vowels
    std::size_t plusCount = 0;    // stresses read from "+"
    std::size_t acuteCount = 0;   // stresses read from U+0301

    std::size_t count() const { return plusCount + acuteCount; }
    // The notation the text was written in: the sign read most often, Capital when none.
    StressNotation notation() const;
};

// Reads "+" before a lower-case Cyrillic vowel and U+0301 after one back into capital vowels,
// in one pass. A word is read only when writing it again in its notation gives it back byte
// for byte, so a round trip keeps the file as it was; any other "+" (C++, 2+2, +7 900, "+ё")
// and any other U+0301 stays as text.
ReadStressMarks readStressMarks(std::string_view text, const StressedSpellings& variants = {});
// The same for a text handed over: one without a mark to read comes back in the result as it
// is, never copied.
ReadStressMarks takeStressMarks(std::string text, const StressedSpellings& variants = {});

// The stresses a text holds as capital vowels, counted as writeStressesAs finds them.
std::size_t countStresses(std::string_view text, const StressedSpellings& variants = {});

// The open text written again in `notation`, as edits of the words that change (for one undo
// step in a view): "+" and U+0301 stresses are read first, then every stress is written in
// `notation`; Capital reads the marks back into capital vowels. `stresses`, when given, takes
// the number of stresses the text then holds.
TextEdits stressEditsAs(std::string_view text, StressNotation notation, const StressedSpellings& variants = {},
                        std::size_t* stresses = nullptr);

} // namespace verbonik
