/*
 * Finds every place of a homograph in one pass and files it under its eight neighbouring bytes,
 * packed into one 64-bit value per side. Groups are keyed {before, 0}, {0, after} and {before,
 * after}, so candidates answers with a single hash lookup.
 */
#include "review/HomographPlaces.h"

#include "text/FindBytes.h"

#include <cstring>

namespace verbonik {

namespace {

uint64_t eightBytes(std::string_view text, std::size_t at)
{
    uint64_t bytes = 0;
    // Copies exactly eight bytes; callers make sure they lie within `text`. Host byte order shapes
    // the number, but it is the same for find and candidates.
    std::memcpy(&bytes, text.data() + at, HomographPlaces::NeighbourBytes);
    return bytes;
}

} // namespace

std::size_t HomographPlaces::NeighboursHash::operator()(const Neighbours& n) const
{
    uint64_t h = n.before * 0x9E3779B97F4A7C15ULL;
    h ^= n.after + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

void HomographPlaces::find(std::string_view lower, std::string_view key)
{
    key_ = key;
    all_.clear();
    byPreceding_.clear();
    byFollowing_.clear();
    byBoth_.clear();
    // Searching again one byte past the last place lets overlapping places be found too.
    for (std::size_t at = findBytes(lower, key, 0); at != std::string_view::npos; at = findBytes(lower, key, at + 1)) {
        all_.push_back(at);
        const std::size_t after = at + key.size();
        // A place fewer than eight bytes from either end lands only in the groups whose side it
        // has, and always in all_.
        const bool hasBefore = at >= NeighbourBytes;
        const bool hasAfter = after + NeighbourBytes <= lower.size();
        const uint64_t before = hasBefore ? eightBytes(lower, at - NeighbourBytes) : 0;
        const uint64_t following = hasAfter ? eightBytes(lower, after) : 0;
        if (hasBefore)
            byPreceding_[{before, 0}].push_back(at);
        if (hasAfter)
            byFollowing_[{0, following}].push_back(at);
        if (hasBefore && hasAfter)
            byBoth_[{before, following}].push_back(at);
    }
}

const std::vector<std::size_t>& HomographPlaces::candidates(std::string_view before, std::string_view following) const
{
    // A side shorter than eight bytes cannot be matched by neighbours and is ignored. With both
    // sides short, every place is a candidate.
    const bool hasBefore = before.size() >= NeighbourBytes;
    const bool hasAfter = following.size() >= NeighbourBytes;
    if (!hasBefore && !hasAfter)
        return all_;
    const Groups& groups = hasBefore && hasAfter ? byBoth_ : hasBefore ? byPreceding_ : byFollowing_;
    const Neighbours neighbours{hasBefore ? eightBytes(before, before.size() - NeighbourBytes) : 0,
                                hasAfter ? eightBytes(following, 0) : 0};
    // A static empty list, so the reference returned stays valid.
    static const std::vector<std::size_t> none;
    const auto group = groups.find(neighbours);
    return group == groups.end() ? none : group->second;
}

} // namespace verbonik
