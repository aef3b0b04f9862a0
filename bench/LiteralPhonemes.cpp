/*
 * Runs the literal phoneme replacement pass by pass. A local pass joins all lines, collects their
 * distinct words and looks each one up in the index. It then rewrites every numbered occurrence in
 * place. The public function repeats passes first under the basic delimiters and then under the
 * search delimiters, sharing one counter against the limit. It ends with the ellipsis rules on the
 * joined text.
 */
#include "LiteralPhonemes.h"

#include "speech/PhonemeReplacement.h"
#include "text/Delimiters.h"
#include "text/ExtractAllWords.h"
#include "text/Words.h"

#include <string>
#include <utility>
#include <vector>

namespace verbonik::bench {

namespace {

// One literal pass; false when it found no known word.
bool literalPass(Lines& lines, const PLSIndex& index, const DelimiterSet& delimiters)
{
    SortedWords words;
    ExtractAllWords(joinLines(lines), delimiters, words);
    // Every lookup finishes before any line changes, so markup inserted in this pass is only
    // scanned by the next pass.
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string& word : words)
        if (const auto value = index.valueOf(word))
            found.emplace_back(word, phonemeMarkup(*value));
    for (const auto& [word, markup] : found) {
        for (std::string& line : lines) {
            if (line.find(word) == std::string::npos)
                continue;
            const std::size_t count = countWords(line, delimiters);
            for (std::size_t k = 1; k <= count; ++k) {
                const NumberedWord numbered = nthWord(line, k, delimiters);
                // Word positions are 1-based, so a position of 0 means there is no k-th word and
                // it is skipped.
                if (numbered.position == 0 || numbered.word != word)
                    continue;
                const std::size_t start = numbered.position - 1;
                line = line.substr(0, start) + markup + line.substr(start + word.size());
            }
        }
    }
    return !found.empty();
}

} // namespace

// Both loops share `passes`, so a second phase only runs if the first stopped early with passes
// left under `maxPasses`.
Lines literalPhonemePasses(std::string_view text, const PLSIndex& index, int maxPasses)
{
    Lines lines = splitLines(text);
    int passes = 0;
    while (passes < maxPasses && literalPass(lines, index, basicDelimiters()))
        ++passes;
    while (passes < maxPasses && literalPass(lines, index, searchDelimiters()))
        ++passes;
    return splitLines(replaceEllipses(joinLines(lines)));
}

} // namespace verbonik::bench
