#pragma once

// The word-level steps of the stress notations: where a word that may carry a stress begins
// and ends, which of its vowels are stresses, and the word written or read in a notation.

#include "stress/StressNotation.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// What starts a look at a word.
enum class StressTriggers {
    CapitalVowels,          // a capital Cyrillic vowel; the word is a run of letters
    Marks,                  // "+" before a Cyrillic vowel, U+0301 after one; the word also
                            // holds such "+" signs
    CapitalVowelsAndMarks,  // either; the word as for Marks
};

// Buffers reused from word to word.
struct StressWordScratch {
    struct Letter {
        std::size_t offset = 0;  // in the word
        std::size_t length = 0;  // in bytes
        char32_t value = 0;
    };
    std::vector<Letter> letters;
    std::vector<std::size_t> stressed;  // indexes into `letters`
    std::string written;                // writeWordStresses's result
    std::string capitals;               // readWordStresses's result
    std::size_t marks = 0;              // the stresses readWordStresses read
};

// The byte range of the word around `at`, for the triggers' kind of word.
std::size_t stressWordStart(std::string_view text, std::size_t at, bool withPlusSigns);
std::size_t stressWordEnd(std::string_view text, std::size_t at, bool withPlusSigns);

// True when a "+" at `at` stands before a Cyrillic vowel and not after a Latin letter or a
// digit (x+а, 2+а are formulas).
bool isPlusMarkAt(std::string_view text, std::size_t at);
// True when a stress "+" stands at `at`, or a U+0301 there after a Cyrillic vowel.
bool isStressMarkAt(std::string_view text, std::size_t at);

// Words with a mark: the text is searched for "+" and for U+0301's first byte alone, so a
// text without marks costs two memchr passes.
template <typename Visit>
void forEachMarkedWord(std::string_view text, Visit visit)
{
    const auto nextOf = [text](char byte, std::size_t from) {
        const std::size_t found = text.find(byte, from);
        return found == std::string_view::npos ? text.size() : found;
    };
    std::size_t plus = nextOf('+', 0);
    std::size_t acute = nextOf('\xCC', 0);
    while (plus < text.size() || acute < text.size()) {
        const std::size_t at = std::min(plus, acute);
        std::size_t resume = at + 1;
        if (at + 1 < text.size() && (text[at] == '+' || text[at + 1] == '\x81') && isStressMarkAt(text, at)) {
            const std::size_t end = stressWordEnd(text, at, true);
            visit(stressWordStart(text, at, true), end);
            resume = std::max(end, resume);
        }
        if (plus < resume)
            plus = nextOf('+', resume);
        if (acute < resume)
            acute = nextOf('\xCC', resume);
    }
}

// Calls `visit(start, end)` for each word that holds a trigger, in order, once per word.
template <typename Visit>
void forEachStressWord(std::string_view text, StressTriggers triggers, Visit visit)
{
    if (triggers == StressTriggers::Marks) {
        forEachMarkedWord(text, visit);
        return;
    }
    const bool capitals = triggers != StressTriggers::Marks;
    const bool marks = triggers != StressTriggers::CapitalVowels;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i + 1 < size;) {
        const unsigned char byte = bytes[i];
        const unsigned char next = bytes[i + 1];
        bool hit = false;
        if (byte == 0xD0) {
            // Ё А Е И О У Ы Э Ю Я: D0 81, 90, 95, 98, 9E, A3, AB, AD, AE, AF.
            constexpr std::uint64_t capitalVowels = (1ull << 0x01) | (1ull << 0x10) | (1ull << 0x15) | (1ull << 0x18) |
                                                    (1ull << 0x1E) | (1ull << 0x23) | (1ull << 0x2B) | (1ull << 0x2D) |
                                                    (1ull << 0x2E) | (1ull << 0x2F);
            hit = capitals && next >= 0x80 && next < 0xC0 && ((capitalVowels >> (next - 0x80)) & 1) != 0;
        } else if (byte == '+' || (byte == 0xCC && next == 0x81)) {
            hit = marks && isStressMarkAt(text, i);
        }
        if (!hit) {
            ++i;
            continue;
        }
        const std::size_t start = stressWordStart(text, i, marks);
        const std::size_t end = stressWordEnd(text, i, marks);
        visit(start, end);
        i = end > i ? end : i + 1;
    }
}

// The word (a run of letters) with its stresses written in `notation` into scratch.written;
// false when it has none to write.
bool writeWordStresses(std::string_view word, StressNotation notation, const StressedSpellings& variants,
                       StressWordScratch& scratch);

// The stresses of a word (a run of letters) written as capitals.
std::size_t countWordStresses(std::string_view word, const StressedSpellings& variants, StressWordScratch& scratch);

// A word holding "+" or U+0301 marks with its marks read into capital vowels (scratch.capitals,
// scratch.marks); the notation of its marks, or nullopt when writing the result again would
// not give the word back, and the word is left as it is.
std::optional<StressNotation> readWordStresses(std::string_view word, const StressedSpellings& variants,
                                               StressWordScratch& scratch);

} // namespace verbonik
