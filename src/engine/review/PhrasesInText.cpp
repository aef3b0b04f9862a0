#include "review/PhrasesInText.h"

#include "review/Replacement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace verbonik {
namespace {

// A phrase is looked for by the hash of its first bytes, as many as the longest window it
// fills: with long windows few phrases share a hash, so a place in the text is compared with
// few phrases even when many of them are missing. Phrases shorter than the shortest window are
// looked up directly.
constexpr std::array<std::size_t, 5> Windows = {4, 8, 16, 32, 64};
constexpr unsigned FilterBits = 24;
constexpr std::uint64_t Base = 0x100000001B3ull;
// The lower-cased text is gone through a piece of this many bytes at a time.
constexpr std::size_t PieceBytes = std::size_t{1} << 20;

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
    std::uint64_t key;     // of the phrase's first window
    std::uint32_t whole;   // the hash of the whole lower-cased phrase, cut short
    std::uint32_t record;
    bool operator<(const Waiting& other) const { return key < other.key; }
};

// The lower-cased text's bytes [from, to) (positions of the document), and the text's size.
using LowerBytes = std::function<std::string(std::size_t from, std::size_t to)>;

std::size_t countNotFound(std::size_t textSize, const LowerBytes& lowerBytes, const std::vector<FoundRecord>& records)
{
    // Phrases are lower-cased when they are hashed and when a place of the text hashes as the
    // whole phrase does, never kept: a table of many records takes little more memory for the
    // check.
    std::vector<bool> found(records.size(), false);
    std::vector<std::uint32_t> shortOnes;
    std::vector<Waiting> waiting;
    waiting.reserve(records.size());
    std::vector<bool> filter(std::size_t(1) << FilterBits, false);
    std::array<bool, Windows.size()> windowUsed{};
    std::size_t longest = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].phrase.empty())
            continue;
        const std::string phrase = lowerTextOf(records[i].phrase);
        longest = std::max(longest, phrase.size());
        if (phrase.size() < Windows.front()) {
            shortOnes.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        std::size_t w = Windows.size() - 1;
        while (Windows[w] > phrase.size())
            --w;
        const std::uint64_t key = keyOf(hashOf(std::string_view(phrase).substr(0, Windows[w])), w);
        waiting.push_back({key, static_cast<std::uint32_t>(hashOf(phrase)), static_cast<std::uint32_t>(i)});
        filter[key >> (64 - FilterBits)] = true;
        windowUsed[w] = true;
    }
    std::sort(waiting.begin(), waiting.end());
    std::size_t stillWaiting = waiting.size() + shortOnes.size();

    std::array<std::uint64_t, Windows.size()> hashes{};
    std::array<std::uint64_t, Windows.size()> dropFactors{};  // Base to the power of the window
    for (std::size_t w = 0; w < Windows.size(); ++w) {
        dropFactors[w] = 1;
        for (std::size_t i = 0; i < Windows[w]; ++i)
            dropFactors[w] *= Base;
    }
    // The text once, a piece at a time, each with the bytes before it that a window ending in
    // it covers and the bytes after it that a phrase starting in it covers. Where a window
    // ends, the phrases whose first bytes hash alike are compared by the hash of the whole
    // phrase, and by their bytes when that agrees; a phrase found once is not compared again.
    for (std::size_t pieceFrom = 0; pieceFrom < textSize && stillWaiting > 0; pieceFrom += PieceBytes) {
        const std::size_t pieceTo = std::min(textSize, pieceFrom + PieceBytes);
        const std::size_t bufferFrom = pieceFrom - std::min(pieceFrom, Windows.back());
        const std::string buffer = lowerBytes(bufferFrom, std::min(textSize, pieceTo + longest));
        const std::string_view bytes(buffer);
        std::erase_if(shortOnes, [&](std::uint32_t record) {
            if (bytes.find(lowerTextOf(records[record].phrase)) == std::string_view::npos)
                return false;
            found[record] = true;
            --stillWaiting;
            return true;
        });
        for (std::size_t w = 0; w < Windows.size(); ++w)
            hashes[w] = hashOf(bytes.substr(pieceFrom - bufferFrom - std::min(pieceFrom, Windows[w]),
                                            std::min(pieceFrom, Windows[w])));
        for (std::size_t end = pieceFrom + 1; end <= pieceTo && stillWaiting > 0; ++end) {
            const std::size_t at = end - bufferFrom;  // `end` in the buffer
            const auto entering = static_cast<unsigned char>(bytes[at - 1]);
            for (std::size_t w = 0; w < Windows.size(); ++w) {
                if (!windowUsed[w])
                    continue;
                const std::size_t width = Windows[w];
                hashes[w] = hashes[w] * Base + entering;
                if (end < width)
                    continue;
                if (end > width)
                    hashes[w] -= dropFactors[w] * static_cast<unsigned char>(bytes[at - 1 - width]);
                const std::uint64_t key = keyOf(hashes[w], w);
                if (!filter[key >> (64 - FilterBits)])
                    continue;
                const auto run = std::lower_bound(waiting.begin(), waiting.end(), Waiting{key, 0, 0});
                if (run == waiting.end() || run->key != key)
                    continue;
                const std::size_t start = at - width;
                for (auto candidate = run; candidate != waiting.end() && candidate->key == key; ++candidate) {
                    if (found[candidate->record])
                        continue;
                    const std::string& phrase = records[candidate->record].phrase;  // as long lower-cased
                    if (start + phrase.size() <= bytes.size() &&
                        static_cast<std::uint32_t>(hashOf(bytes.substr(start, phrase.size()))) == candidate->whole &&
                        bytes.compare(start, phrase.size(), lowerTextOf(phrase)) == 0) {
                        found[candidate->record] = true;
                        --stillWaiting;
                    }
                }
            }
        }
    }
    std::size_t notFound = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        notFound += !found[i];
    return notFound;
}

} // namespace

std::size_t recordsNotFoundIn(std::string_view lowerText, const std::vector<FoundRecord>& records)
{
    return countNotFound(lowerText.size(), [lowerText](std::size_t from, std::size_t to) {
        return std::string(lowerText.substr(from, to - from));
    }, records);
}

std::size_t recordsNotFoundInDocument(std::string_view fileText, const std::vector<FoundRecord>& records)
{
    return countNotFound(fileText.size(), [fileText](std::size_t from, std::size_t to) {
        // Lower-casing keeps every character's bytes where they stand, so a stretch begun and
        // ended at whole characters lower-cases as it does within the whole text.
        const auto continues = [fileText](std::size_t at) {
            return at < fileText.size() && (static_cast<unsigned char>(fileText[at]) & 0xC0) == 0x80;
        };
        std::size_t start = from;
        for (int back = 0; back < 3 && start > 0 && continues(start); ++back)
            --start;
        std::size_t end = to;
        for (int ahead = 0; ahead < 3 && continues(end); ++ahead)
            ++end;
        const std::string lower = lowerTextOf(fileText.substr(start, end - start));
        return lower.substr(from - start, to - from);
    }, records);
}

} // namespace verbonik
