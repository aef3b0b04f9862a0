#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verbonik {

// Where one homograph stands in the lower-cased document, found in one pass and grouped by
// the eight bytes before it, the eight after it and both, so that a phrase is compared only
// at the places whose neighbours agree with its own.
class HomographPlaces {
public:
    static constexpr std::size_t NeighbourBytes = 8;

    // Finds every place of `key` (a homograph's lower-cased letters) in `lower`.
    void find(std::string_view lower, std::string_view key);
    const std::string& key() const { return key_; }

    // The places, in text order, where a phrase whose lower-cased text reads `before` +
    // homograph + `following` may stand (every place when it has fewer than eight bytes on
    // either side of the homograph).
    const std::vector<std::size_t>& candidates(std::string_view before, std::string_view following) const;

private:
    struct Neighbours {
        uint64_t before = 0;
        uint64_t after = 0;
        bool operator==(const Neighbours&) const = default;
    };
    struct NeighboursHash {
        std::size_t operator()(const Neighbours& n) const;
    };
    using Groups = std::unordered_map<Neighbours, std::vector<std::size_t>, NeighboursHash>;

    std::string key_;
    std::vector<std::size_t> all_;
    Groups byPreceding_;
    Groups byFollowing_;
    Groups byBoth_;
};

} // namespace verbonik
