/*
 * Finds and joins words typed with spaces between their letters. spacedOutCandidates picks runs of
 * three or more one-character words from each line, and letterSpacedWords narrows them to
 * stretches of letters that are not just common one-letter words. For the ticked candidates,
 * SpacedRunPass locates each run in the text, in list order, and removes its spaces inside a gap
 * buffer, so a removal near the previous one moves few bytes. edits() then compares the result
 * with the original to give the removals as TextEdits, and spacedRunEdits runs the whole pass.
 */
#include "cleanup/SpacedWords.h"

#include "text/Delimiters.h"
#include "text/FindBytes.h"
#include "text/Trim.h"
#include "text/Utf8.h"
#include "text/Words.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace verbonik {
namespace {

// The hyphen-minus is no delimiter here: a lone "-" is a word of its own.
const DelimiterSet& spacedWordDelimiters()
{
    static const DelimiterSet set(true, " !\"'(),./:;?[\\]`{}");
    return set;
}

// Candidates that contain '*', a hyphen or a dash are thrown out once collection is done.
bool isDroppedCandidate(std::string_view candidate)
{
    return candidate.find('*') != std::string_view::npos || candidate.find('-') != std::string_view::npos ||
           candidate.find("—") != std::string_view::npos || candidate.find("–") != std::string_view::npos;
}

} // namespace

Lines spacedOutCandidates(const Lines& lines)
{
    Lines candidates;
    for (const std::string& line : lines) {
        std::vector<std::pair<std::size_t, std::string_view>> words;
        forEachWord(line, spacedWordDelimiters(),
                    [&words](std::string_view word, std::size_t at) { words.emplace_back(at, word); });
        // singles counts the one-character words of the current run, and runStart is the run's
        // byte offset in the line; a lone "-" neither counts toward a run nor ends it.
        int singles = 0;
        std::size_t runStart = 0;
        bool inRun = false;
        for (std::size_t k = 0; k < words.size(); ++k) {
            const auto& [at, word] = words[k];
            if (word == "-")
                continue;
            if (codePointCount(word) == 1) {
                ++singles;
                if (!inRun) {
                    inRun = true;
                    runStart = at;
                } else if (k + 1 == words.size() && singles > 2) {
                    candidates.push_back(" " + line.substr(runStart));
                }
                continue;
            }
            // A longer word ends the run, and the candidate spans up to that word's start,
            // trailing spaces included: "с л о в о дом" gives " с л о в о ".
            if (inRun && singles > 2)
                candidates.push_back(" " + line.substr(runStart, at - runStart));
            inRun = false;
            singles = 0;
        }
    }
    std::erase_if(candidates, [](const std::string& candidate) { return isDroppedCandidate(candidate); });
    return candidates;
}

namespace {

// A stretch of single letters separated by spaces, as letterSpacedWords keeps it.
struct LetterStretch {
    // Byte offsets into the candidate; end lies just past the stretch's last letter.
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t letters = 0;
    bool onlyCommonWords = true;

    // At least three letters, and at least one of them outside the common one-letter words, so "и
    // в а" is not taken as a word.
    bool isWord() const { return letters >= 3 && !onlyCommonWords; }
};

bool isCommonOneLetterWord(UChar32 letter)
{
    static constexpr std::u32string_view Common = U"иявксуоаИЯВКСУОА";
    return Common.find(static_cast<char32_t>(letter)) != std::u32string_view::npos;
}

} // namespace

Lines letterSpacedWords(const Lines& candidates)
{
    Lines words;
    for (const std::string& candidate : candidates) {
        LetterStretch stretch;
        bool brokenSinceLetter = false;  // punctuation or a digit after the last letter
        // Emits the current stretch with a leading space, as the candidates have, if it qualifies,
        // then starts an empty one.
        const auto close = [&] {
            if (stretch.isWord())
                words.push_back(" " + candidate.substr(stretch.start, stretch.end - stretch.start));
            stretch = {};
        };
        std::int32_t at = 0;
        const auto length = static_cast<std::int32_t>(candidate.size());
        while (at < length) {
            const std::int32_t start = at;
            UChar32 c = 0;
            // U8_NEXT moves at past one sequence and sets c negative on an ill-formed one, which
            // then counts as neither a letter nor a space.
            U8_NEXT(candidate.data(), at, length, c);
            if (c >= 0 && u_isalpha(c)) {
                // A digit or sign between letters splits the stretch, so "а б, в г" gives two
                // stretches of two letters each, and neither is a word.
                if (brokenSinceLetter)
                    close();
                if (stretch.letters == 0)
                    stretch.start = static_cast<std::size_t>(start);
                stretch.end = static_cast<std::size_t>(at);
                ++stretch.letters;
                stretch.onlyCommonWords = stretch.onlyCommonWords && isCommonOneLetterWord(c);
                brokenSinceLetter = false;
            } else if (c != ' ' && stretch.letters > 0) {
                brokenSinceLetter = true;
            }
        }
        close();
    }
    return words;
}

std::string_view trimmedCandidate(std::string_view candidate)
{
    return trimControlAndSpace(candidate);
}

std::string compressedRun(std::string_view run)
{
    std::string compressed;
    compressed.reserve(run.size());
    for (const char c : run)
        if (c != ' ')
            compressed += c;
    return compressed;
}

// The gap starts empty at the end, so buffer_ begins as a full copy of the text.
SpacedRunPass::SpacedRunPass(std::string_view text)
    : original_(text), buffer_(text), gapStart_(text.size()), gapEnd_(text.size())
{
}

// Searches the text as changed so far, the bytes before the gap followed by those after it, and
// returns positions in that text, as if there were no gap.
std::size_t SpacedRunPass::find(std::string_view needle, std::size_t from) const
{
    constexpr std::size_t None = std::string_view::npos;
    const std::string_view before(buffer_.data(), gapStart_);
    const std::string_view after(buffer_.data() + gapEnd_, buffer_.size() - gapEnd_);
    if (needle.empty() || from > size())
        return None;
    if (from >= gapStart_) {
        const std::size_t hit = findBytes(after, needle, from - gapStart_);
        return hit == None ? None : gapStart_ + hit;
    }
    if (const std::size_t hit = findBytes(before, needle, from); hit != None)
        return hit;
    // Across the gap: what can begin before it and end after it.
    const std::size_t acrossStart = std::max(from, gapStart_ > needle.size() - 1 ? gapStart_ - (needle.size() - 1) : 0);
    std::string across(before.substr(acrossStart));
    across.append(after.substr(0, needle.size() - 1));
    if (const std::size_t hit = across.find(needle); hit != std::string::npos)
        return acrossStart + hit;
    // No match began before the gap, so the part after it is searched from its start.
    const std::size_t hit = findBytes(after, needle, 0);
    return hit == None ? None : gapStart_ + hit;
}

// memmove shifts the bytes between the gap's old and new place across it, so the cost follows the
// distance moved, and the gap's size stays the same.
void SpacedRunPass::moveGapTo(std::size_t at)
{
    if (at < gapStart_) {
        const std::size_t moved = gapStart_ - at;
        std::memmove(buffer_.data() + gapEnd_ - moved, buffer_.data() + at, moved);
        gapStart_ = at;
        gapEnd_ -= moved;
    } else if (at > gapStart_) {
        const std::size_t moved = at - gapStart_;
        std::memmove(buffer_.data() + gapStart_, buffer_.data() + gapEnd_, moved);
        gapStart_ = at;
        gapEnd_ += moved;
    }
}

std::optional<SpacedRunPass::Run> SpacedRunPass::next(std::string_view candidate)
{
    // The candidate with its leading space places the search. If it is not found, the search falls
    // back to the text's start, so a candidate ticked out of order is still found.
    const std::size_t place = find(candidate, from_);
    from_ = place == std::string_view::npos ? 0 : place;
    const std::string_view trimmed = trimmedCandidate(candidate);
    // The trimmed run is searched from that place; after a match of the spaced form, this finds
    // the run just past its leading space.
    const std::size_t run = find(trimmed, from_);
    if (run == std::string_view::npos)
        return std::nullopt;
    return Run{run, trimmed.size()};
}

void SpacedRunPass::compress(const Run& run)
{
    // With the gap at the run's start, the run's bytes lie right after the gap.
    moveGapTo(run.start);
    // The kept bytes go to the gap's start, which never passes the byte being read.
    for (std::size_t at = gapEnd_; at < gapEnd_ + run.length; ++at)
        if (buffer_[at] != ' ')
            buffer_[gapStart_++] = buffer_[at];
    // The whole run is consumed, so the gap grows by the spaces removed. For "а б в", 8 bytes with
    // its two spaces, gapStart_ moves on 6 and gapEnd_ moves on 8.
    gapEnd_ += run.length;
    ++compressed_;
}

std::string SpacedRunPass::text() const
{
    std::string text;
    text.reserve(size());
    text.append(buffer_, 0, gapStart_);
    text.append(buffer_, gapEnd_);
    return text;
}

TextEdits SpacedRunPass::edits() const
{
    // The text as changed is the original without some of its spaces. Going through both at
    // once, a byte of the original that differs from the next one kept is a removed space;
    // removals a few bytes apart are one edit of that stretch.
    constexpr std::size_t JoinedWithin = 8;
    const std::string changed = text();
    TextEdits edits;
    std::size_t original = 0;
    std::size_t kept = 0;
    while (true) {
        // mismatch finds the next original byte that differs from the kept text. Since only spaces
        // were taken out, that byte is a removed space: original moves on by one while kept stays.
        const auto [o, k] = std::mismatch(original_.begin() + static_cast<std::ptrdiff_t>(original), original_.end(),
                                          changed.begin() + static_cast<std::ptrdiff_t>(kept), changed.end());
        original = static_cast<std::size_t>(o - original_.begin());
        kept = static_cast<std::size_t>(k - changed.begin());
        if (original == original_.size())
            break;
        const std::size_t lastEnd = edits.empty() ? 0 : edits.back().start + edits.back().length;
        // A removal within JoinedWithin bytes of the previous edit's end extends that edit, and
        // the bytes between are added unchanged to its replacement. Removals at 10 and 13 give one
        // edit at 10 of length 4 whose replacement is bytes 11 and 12.
        if (!edits.empty() && original - lastEnd <= JoinedWithin) {
            edits.back().replacement.append(original_.substr(lastEnd, original - lastEnd));
            edits.back().length = original + 1 - edits.back().start;
        } else {
            edits.push_back(TextEdit{original, 1, {}});
        }
        ++original;
    }
    return edits;
}

// compressed may be null when the count is not needed.
TextEdits spacedRunEdits(std::string_view text, const Lines& tickedCandidates, std::size_t* compressed)
{
    SpacedRunPass pass(text);
    // A candidate not found is skipped, and the next one is searched from the text's start,
    // because next() falls back there on a miss.
    for (const std::string& candidate : tickedCandidates)
        if (const std::optional<SpacedRunPass::Run> run = pass.next(candidate))
            pass.compress(*run);
    if (compressed != nullptr)
        *compressed = pass.compressedCount();
    return pass.edits();
}

} // namespace verbonik
