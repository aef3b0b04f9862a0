/*
 * Converts whole texts between the program's capital-vowel stresses and the '+' and U+0301
 * notations. Each function lets forEachStressWord report candidate words by start and end, and
 * hands each word to a helper from StressWords that fills a shared StressWordScratch. The bytes
 * between changed words are copied unchanged, and a word the helper declines stays as it stands.
 */
#include "stress/StressNotation.h"

#include "stress/StressWords.h"
#include "text/LargeBuffer.h"

#include <functional>

namespace verbonik {

std::optional<StressNotation> stressNotationFromName(std::string_view name)
{
    if (name == "capital")
        return StressNotation::Capital;
    if (name == "plus")
        return StressNotation::Plus;
    if (name == "acute")
        return StressNotation::Acute;
    return std::nullopt;
}

std::string_view stressNotationName(StressNotation notation)
{
    // Capital, and any value outside the enum, falls through to "capital".
    switch (notation) {
    case StressNotation::Plus:
        return "plus";
    case StressNotation::Acute:
        return "acute";
    case StressNotation::Capital:
        break;
    }
    return "capital";
}

void StressWriter::writeLines(Lines& lines) const
{
    // Writing in Capital gives every line back unchanged, so the lines are not touched.
    if (notation == StressNotation::Capital)
        return;
    for (std::string& line : lines)
        line = writeStressesAs(line, notation, variants);
}

StressNotation ReadStressMarks::notation() const
{
    if (count() == 0)
        return StressNotation::Capital;
    // Ties go to Plus: three of each sign gives Plus.
    return plusCount >= acuteCount ? StressNotation::Plus : StressNotation::Acute;
}

std::string writeStressesAs(std::string_view text, StressNotation notation, const StressedSpellings& variants)
{
    if (notation == StressNotation::Capital)
        return std::string(text);
    std::string out;
    // Plus adds one byte per stress and Acute two, so a little room beyond the text's size is
    // reserved.
    out.reserve(text.size() + text.size() / 64);
    StressWordScratch scratch;
    std::size_t copied = 0;
    forEachStressWord(text, StressTriggers::CapitalVowels, [&](std::size_t start, std::size_t end) {
        const std::string_view word = text.substr(start, end - start);
        if (!writeWordStresses(word, notation, variants, scratch))
            return;
        // copied is the end of the last rewritten word. The bytes since then go out as they were,
        // followed by the new spelling of this word.
        out.append(text, copied, start - copied);
        out += scratch.written;
        copied = end;
    });
    out.append(text, copied);
    return out;
}

namespace {

// The marks of `text` read into result.text, which stays empty when there is none to read.
// `passed` hears how far the text was read: no byte before that is looked at again.
ReadStressMarks readMarksWhereAny(std::string_view text, const StressedSpellings& variants,
                                  const std::function<void(std::size_t)>& passed = {})
{
    ReadStressMarks result;
    StressWordScratch scratch;
    std::size_t copied = 0;
    forEachStressWord(text, StressTriggers::Marks, [&](std::size_t start, std::size_t end) {
        const std::string_view word = text.substr(start, end - start);
        const std::optional<StressNotation> read = readWordStresses(word, variants, scratch);
        if (!read)
            return;
        (*read == StressNotation::Plus ? result.plusCount : result.acuteCount) += scratch.marks;
        // Reading marks only ever shortens the text.
        if (copied == 0)
            reserveLarge(result.text, text.size());
        result.text.append(text, copied, start - copied);
        result.text += scratch.capitals;
        copied = end;
        // The next word is looked for from here on.
        if (passed)
            passed(start);
    });
    // When no word was read, nothing was appended, and the empty text tells callers to keep the
    // input as it is.
    if (copied > 0)
        result.text.append(text, copied);
    return result;
}

} // namespace

ReadStressMarks readStressMarks(std::string_view text, const StressedSpellings& variants)
{
    ReadStressMarks result = readMarksWhereAny(text, variants);
    if (result.text.empty())
        result.text.assign(text);
    return result;
}

ReadStressMarks takeStressMarks(std::string text, const StressedSpellings& variants)
{
    // The text handed over gives its memory back as it is read, so a book is not held twice.
    constexpr std::size_t ReleasedAtOnce = std::size_t{1} << 20;
    std::size_t released = 0;
    // passed only moves forward and is called only when a word is read. Each time it has advanced
    // 1 MiB past the last release, the prefix before it is released.
    ReadStressMarks result = readMarksWhereAny(text, variants, [&](std::size_t passed) {
        if (passed - released >= ReleasedAtOnce) {
            releaseLargePrefix(text, passed);
            released = passed;
        }
    });
    // A release happens only after a word was read, and then result.text is not empty, so the text
    // moved here has never been released in part.
    if (result.text.empty())
        result.text = std::move(text);
    return result;
}

std::size_t countStresses(std::string_view text, const StressedSpellings& variants)
{
    StressWordScratch scratch;
    std::size_t stresses = 0;
    forEachStressWord(text, StressTriggers::CapitalVowels, [&](std::size_t start, std::size_t end) {
        stresses += countWordStresses(text.substr(start, end - start), variants, scratch);
    });
    return stresses;
}

TextEdits stressEditsAs(std::string_view text, StressNotation notation, const StressedSpellings& variants,
                        std::size_t* stresses)
{
    TextEdits edits;
    StressWordScratch scratch;
    std::size_t written = 0;
    forEachStressWord(text, StressTriggers::CapitalVowelsAndMarks, [&](std::size_t start, std::size_t end) {
        const std::string_view word = text.substr(start, end - start);
        // A word whose marks cannot be read is taken as it stands, capitals and all.
        std::string capitals = readWordStresses(word, variants, scratch) ? scratch.capitals : std::string(word);
        std::string result = writeStressesAs(capitals, notation, variants);
        // Stresses are counted on the capital form, so the number is the same whatever the
        // notation.
        written += countStresses(capitals, variants);
        // Edits carry offsets and lengths in the original text; unchanged words produce none.
        if (result != word)
            edits.push_back(TextEdit{start, end - start, std::move(result)});
    });
    if (stresses)
        *stresses = written;
    return edits;
}

} // namespace verbonik
