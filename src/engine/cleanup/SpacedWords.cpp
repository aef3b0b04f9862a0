#include "cleanup/SpacedWords.h"

#include "text/Delimiters.h"
#include "text/Trim.h"
#include "text/Utf8.h"
#include "text/Words.h"

namespace verbonik {
namespace {

// The hyphen-minus is no delimiter here: a lone "-" is a word of its own.
const DelimiterSet& spacedWordDelimiters()
{
    static const DelimiterSet set(true, " !\"'(),./:;?[\\]`{}");
    return set;
}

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
            if (inRun && singles > 2)
                candidates.push_back(" " + line.substr(runStart, at - runStart));
            inRun = false;
            singles = 0;
        }
    }
    std::erase_if(candidates, [](const std::string& candidate) { return isDroppedCandidate(candidate); });
    return candidates;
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

} // namespace verbonik
