#pragma once

#include "text/Lines.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace verbonik {

// The stressed variants of a homograph list, looked up by exact spelling: a word written as
// one of them carries its stresses wherever it stands, a capital first vowel included
// ("Атлас" where the list has "атлас=Атлас,атлАс").
class StressedSpellings {
public:
    StressedSpellings() = default;
    // The variants of every "key=variant,variant" line; keys and lines without "=" add nothing.
    explicit StressedSpellings(const Lines& homographLines);

    bool contains(std::string_view word) const;
    bool empty() const { return spellings_.empty(); }
    std::size_t size() const { return spellings_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> spellings_;
};

} // namespace verbonik
