#pragma once

#include "text/Lines.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verbonik {

// The stressed variants of every homograph of a list, looked up by the homograph: what counts
// as a stress written into an occurrence besides an inner capital vowel. A key is found as the
// list writes it, else ignoring case; the first line of a key counts, as for the variant list.
class StressedVariants {
public:
    StressedVariants() = default;
    explicit StressedVariants(const Lines& homographLines);

    // The variants of the homograph, without the homograph itself; none when the list has no
    // line for it.
    const std::vector<std::string>& of(std::string_view omograph) const;

private:
    // Looked up by a view of the homograph, without making a string of it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ByKey = std::unordered_map<std::string, std::vector<std::string>, KeyHash, std::equal_to<>>;
    ByKey asWritten_;
    ByKey lowerCased_;
};

} // namespace verbonik
