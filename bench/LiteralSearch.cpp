#include "LiteralSearch.h"

#include "homographs/FoundTable.h"
#include "homographs/HomographList.h"
#include "text/CaseMapping.h"
#include "text/Delimiters.h"
#include "text/Encodings.h"
#include "text/ExtractAllWords.h"
#include "text/Trim.h"
#include "text/Words.h"

#include <cstdlib>

namespace verbonik::bench {
namespace {

std::string cutWindow(const std::string& lower, const std::string& line, long w, long wc, long n)
{
    const std::string lower1251 = utf8ToWindows1251(lower);
    const std::string line1251 = utf8ToWindows1251(line);
    const long length = 2 * n + 1;
    long start = w - n;
    long end = w + n + 1;
    if (start < 1)
        end = length + 1;
    const long d = std::labs(wc - end);
    if (d <= n)
        start -= d;
    std::size_t cutEnd = line1251.size();
    if (end > wc)
        start = wc - 2 * n;
    else
        cutEnd = nthWord(lower1251, static_cast<std::size_t>(end), searchDelimiters()).position - 1;
    if (start < 1)
        start = 1;
    const std::size_t cutStart = nthWord(lower1251, static_cast<std::size_t>(start), searchDelimiters()).position - 1;
    return windows1251ToUtf8(line1251.substr(cutStart, cutEnd - cutStart));
}

} // namespace

std::vector<LiteralRecord> searchLiterally(const std::string& text, const Lines& sortedHomographs,
                                           bool lowerMode, int wordsAround, bool secondPass)
{
    const Lines view = splitLines(text);
    const long length = 2L * wordsAround + 1;
    SortedWords words;
    ExtractAllWords(lowerMode ? toLowerUtf8(text) : text, searchDelimiters(), words);
    std::vector<LiteralRecord> found;
    for (const auto& entry : sortedHomographs) {
        const std::string_view key = homographKey(entry);
        if (key.empty() || !containsWord(words, key))
            continue;
        for (const auto& line : view) {
            const std::string lower = toLowerUtf8(line);
            if (lower.find(key) == std::string::npos)
                continue;
            const long wc = static_cast<long>(countWords(lower, searchDelimiters()));
            for (long w = 1; w <= wc; ++w) {
                if (nthWord(lowerMode ? lower : line, static_cast<std::size_t>(w), searchDelimiters()).word != key)
                    continue;
                const std::string phrase = wc <= length ? std::string(trimControlAndSpace(line))
                                                        : cutWindow(lower, line, w, wc, wordsAround);
                found.push_back({std::string(key), cutToWidth(phrase, PhraseWidth)});
            }
        }
    }
    if (secondPass)
        std::erase_if(found, [](const LiteralRecord& r) { return r.phrase.find(r.omograph) == std::string::npos; });
    return found;
}

} // namespace verbonik::bench
