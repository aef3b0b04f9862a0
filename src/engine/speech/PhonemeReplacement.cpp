/*
 * Turns text into speech markup: each word the PLSIndex knows becomes phoneme markup, then
 * ellipses become pauses. PhonemeReplacer::replace cuts a piece into lines and walks each line's
 * words, copying the delimiters between them while appendWord puts in markup from the MarkupCache.
 * The cache looks each distinct word up once, and its keys point into the pieces, so the pieces
 * must outlive the replacer.
 */
#include "speech/PhonemeReplacement.h"

#include "text/Delimiters.h"
#include "text/Words.h"

#include <unordered_map>

namespace verbonik {

std::string phonemeMarkup(std::string_view transcription)
{
    // E.g. the transcription "a b" gives <phoneme_ph="a_b"/>.
    std::string markup = "<phoneme_ph=\"";
    for (const char c : transcription) {
        switch (c) {
        case '&': markup += "&amp;"; break;
        case '<': markup += "&lt;"; break;
        case '"': markup += "&quot;"; break;
        case ' ': markup += '_'; break;
        default: markup += c;
        }
    }
    markup += "\"/>";
    return markup;
}

std::string replaceEllipses(std::string_view text)
{
    const std::string pause = "<silence msec=\"300\"/>";
    // The order matters: " ..." is taken before "...", so a spaced ellipsis becomes the pause
    // alone, while "so..." becomes "so. " and the pause.
    std::string result = replaceAll(text, " ...", " " + pause);
    result = replaceAll(result, "...", ". " + pause);
    return replaceAll(result, " .", " ");
}

// Each distinct word is looked up once; the markup of a known word is built once.
class PhonemeReplacer::MarkupCache {
public:
    explicit MarkupCache(const PLSIndex& index) : index_(index) {}

    const std::string* markupFor(std::string_view word)
    {
        // The index is asked only when the word is first seen; a miss stays as -1, so unknown
        // words are not asked for again either.
        const auto [entry, inserted] = known_.try_emplace(word, -1);
        if (inserted) {
            if (const auto value = index_.valueOf(word)) {
                entry->second = static_cast<long>(markups_.size());
                markups_.push_back(phonemeMarkup(*value));
            }
        }
        return entry->second < 0 ? nullptr : &markups_[static_cast<std::size_t>(entry->second)];
    }

    std::size_t found() const { return markups_.size(); }

private:
    const PLSIndex& index_;
    std::unordered_map<std::string_view, long> known_;
    std::vector<std::string> markups_;
};

namespace {

void appendWord(std::string& out, std::string_view word, PhonemeReplacer::MarkupCache& cache)
{
    if (const std::string* markup = cache.markupFor(word)) {
        out += *markup;
        return;
    }
    if (word.find('-') == std::string_view::npos) {
        out += word;
        return;
    }
    // Not known whole: each part between hyphens is looked up on its own.
    std::size_t start = 0;
    while (true) {
        const std::size_t hyphen = word.find('-', start);
        const std::string_view part = word.substr(start, hyphen == std::string_view::npos ? std::string_view::npos
                                                                                          : hyphen - start);
        // An empty part, from a doubled or leading hyphen, is kept as nothing and not looked up;
        // e.g. a word whose parts A and B are known gives A's markup, "-", B's markup.
        const std::string* markup = part.empty() ? nullptr : cache.markupFor(part);
        out += markup ? std::string_view(*markup) : part;
        if (hyphen == std::string_view::npos)
            break;
        out += '-';
        start = hyphen + 1;
    }
}

} // namespace

PhonemeReplacer::PhonemeReplacer(const PLSIndex& index) : cache_(std::make_unique<MarkupCache>(index)) {}

PhonemeReplacer::~PhonemeReplacer() = default;

std::size_t PhonemeReplacer::foundWords() const
{
    return cache_->found();
}

Lines PhonemeReplacer::replace(std::string_view text, const LineProgress& progress)
{
    // Views into the text: the words the cache keeps point into it.
    std::vector<std::string_view> lines;
    forEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    std::string replaced;
    replaced.reserve(text.size() + text.size() / 4);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Lines are joined by single line feeds, none after the last, so the ellipsis rules run
        // over the whole result before it is split again.
        if (i > 0)
            replaced += '\n';
        std::size_t copied = 0;
        forEachWord(line, basicDelimiters(), [&](std::string_view word, std::size_t offset) {
            // Copies the delimiters from the previous word's end to this word's offset.
            replaced.append(line.substr(copied, offset - copied));
            appendWord(replaced, word, *cache_);
            copied = offset + word.size();
        });
        // The rest of the line after its last word.
        replaced.append(line.substr(copied));
        if (progress)
            progress(i + 1, lines.size());
    }
    return splitLines(replaceEllipses(replaced));
}

PhonemeReplacement SearchPLSWords(std::string_view text, const PLSIndex& index, const LineProgress& progress)
{
    PhonemeReplacer replacer(index);
    PhonemeReplacement result;
    result.lines = replacer.replace(text, progress);
    result.foundWords = replacer.foundWords();
    return result;
}

} // namespace verbonik
