#include "review/PhrasesInText.h"

#include "review/Replacement.h"

#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace verbonik {
namespace {

// Phrases are looked for at the places where their first bytes stand; shorter ones directly.
constexpr std::size_t PrefixBytes = 4;
constexpr std::size_t FilterBits = std::size_t(1) << 20;

std::uint32_t prefixAt(const char* bytes)
{
    std::uint32_t prefix;
    std::memcpy(&prefix, bytes, PrefixBytes);
    return prefix;
}

std::size_t filterSlot(std::uint32_t prefix)
{
    return (prefix * 2654435761u) >> 12;  // the top 20 bits of a multiplicative hash
}

} // namespace

std::size_t recordsNotFoundIn(std::string_view lowerText, const std::vector<FoundRecord>& records)
{
    // Each distinct phrase once, lower-cased as the text is.
    std::unordered_map<std::string, bool> found;
    std::vector<const std::string*> byRecord(records.size(), nullptr);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!records[i].phrase.empty())
            byRecord[i] = &found.try_emplace(lowerTextOf(records[i].phrase), false).first->first;

    std::unordered_map<std::uint32_t, std::vector<std::pair<const std::string, bool>*>> byPrefix;
    auto filter = std::make_unique<std::bitset<FilterBits>>();
    for (auto& phrase : found) {
        if (phrase.first.size() < PrefixBytes) {
            phrase.second = lowerText.find(phrase.first) != std::string_view::npos;
            continue;
        }
        const std::uint32_t prefix = prefixAt(phrase.first.data());
        byPrefix[prefix].push_back(&phrase);
        filter->set(filterSlot(prefix));
    }
    for (std::size_t pos = 0; pos + PrefixBytes <= lowerText.size() && !byPrefix.empty(); ++pos) {
        const std::uint32_t prefix = prefixAt(lowerText.data() + pos);
        if (!filter->test(filterSlot(prefix)))
            continue;
        const auto candidates = byPrefix.find(prefix);
        if (candidates == byPrefix.end())
            continue;
        auto& waiting = candidates->second;
        // A phrase found once is not looked for again.
        for (std::size_t k = 0; k < waiting.size();) {
            if (lowerText.compare(pos, waiting[k]->first.size(), waiting[k]->first) == 0) {
                waiting[k]->second = true;
                waiting[k] = waiting.back();
                waiting.pop_back();
            } else {
                ++k;
            }
        }
        if (waiting.empty())
            byPrefix.erase(candidates);
    }
    std::size_t notFound = 0;
    for (const std::string* phrase : byRecord)
        notFound += phrase == nullptr || !found.at(*phrase);
    return notFound;
}

} // namespace verbonik
