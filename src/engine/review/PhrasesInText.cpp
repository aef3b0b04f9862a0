#include "review/PhrasesInText.h"

#include "review/Replacement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace verbonik {
namespace {

// A phrase is looked for by the hash of its first bytes, as many as the longest window it
// fills: with long windows few phrases share a hash, so a place in the text is compared with
// few phrases even when many of them are missing. Phrases shorter than the shortest window are
// looked up directly.
constexpr std::array<std::size_t, 6> Windows = {4, 8, 16, 32, 64, 128};
constexpr unsigned FilterBits = 24;
constexpr std::uint64_t Base = 0x100000001B3ull;

std::uint64_t hashOf(std::string_view bytes)
{
    std::uint64_t hash = 0;
    for (const char byte : bytes)
        hash = hash * Base + static_cast<unsigned char>(byte);
    return hash;
}

// The key of a window's hash: the window's number mixed in, so one sorted list serves all.
std::uint64_t keyOf(std::uint64_t hash, std::size_t window)
{
    return (hash ^ (window * 0xD6E8FEB86659FD93ull)) * 0x9E3779B97F4A7C15ull;
}

struct Waiting {
    std::uint64_t key;
    std::uint32_t record;
    bool operator<(const Waiting& other) const { return key < other.key; }
};

} // namespace

std::size_t recordsNotFoundIn(std::string_view lowerText, const std::vector<FoundRecord>& records)
{
    // Phrases are lower-cased when they are hashed and when they are compared, never kept: a
    // table of many records takes little more memory for the check.
    std::vector<bool> found(records.size(), false);
    std::vector<Waiting> waiting;
    std::vector<bool> filter(std::size_t(1) << FilterBits, false);
    std::array<bool, Windows.size()> windowUsed{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].phrase.empty())
            continue;
        const std::string phrase = lowerTextOf(records[i].phrase);
        if (phrase.size() < Windows.front()) {
            found[i] = lowerText.find(phrase) != std::string_view::npos;
            continue;
        }
        std::size_t w = Windows.size() - 1;
        while (Windows[w] > phrase.size())
            --w;
        const std::uint64_t key = keyOf(hashOf(std::string_view(phrase).substr(0, Windows[w])), w);
        waiting.push_back({key, static_cast<std::uint32_t>(i)});
        filter[key >> (64 - FilterBits)] = true;
        windowUsed[w] = true;
    }
    std::sort(waiting.begin(), waiting.end());
    std::size_t stillWaiting = waiting.size();

    std::array<std::uint64_t, Windows.size()> hashes{};
    std::array<std::uint64_t, Windows.size()> dropFactors{};  // Base to the power of the window
    for (std::size_t w = 0; w < Windows.size(); ++w) {
        dropFactors[w] = 1;
        for (std::size_t i = 0; i < Windows[w]; ++i)
            dropFactors[w] *= Base;
    }
    // The text once: where a window ends, the phrases whose first bytes hash alike are
    // compared; a phrase found once is not compared again.
    for (std::size_t end = 1; end <= lowerText.size() && stillWaiting > 0; ++end) {
        const auto entering = static_cast<unsigned char>(lowerText[end - 1]);
        for (std::size_t w = 0; w < Windows.size(); ++w) {
            if (!windowUsed[w])
                continue;
            const std::size_t width = Windows[w];
            hashes[w] = hashes[w] * Base + entering;
            if (end < width)
                continue;
            if (end > width)
                hashes[w] -= dropFactors[w] * static_cast<unsigned char>(lowerText[end - 1 - width]);
            const std::uint64_t key = keyOf(hashes[w], w);
            if (!filter[key >> (64 - FilterBits)])
                continue;
            const std::size_t start = end - width;
            for (auto it = std::lower_bound(waiting.begin(), waiting.end(), Waiting{key, 0});
                 it != waiting.end() && it->key == key; ++it) {
                if (found[it->record])
                    continue;
                const std::string phrase = lowerTextOf(records[it->record].phrase);
                if (lowerText.compare(start, phrase.size(), phrase) == 0) {
                    found[it->record] = true;
                    --stillWaiting;
                }
            }
        }
    }
    std::size_t notFound = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        notFound += !found[i];
    return notFound;
}

} // namespace verbonik
