/*
 * Builds a set of stressed spellings from homograph list lines and answers exact-match lookups on
 * it; the set is filled only in the constructor and only read afterwards.
 */
#include "stress/StressedSpellings.h"

#include "homographs/HomographList.h"
#include "review/Variants.h"

namespace verbonik {

StressedSpellings::StressedSpellings(const Lines& homographLines)
{
    for (const std::string& line : homographLines) {
        // A line whose key comes back empty adds nothing.
        if (homographKey(line).empty())
            continue;
        std::vector<std::string> items = splitVariants(line);
        // The first item is the key, which is the unstressed spelling.
        for (std::size_t i = 1; i < items.size(); ++i)
            if (items[i] != items.front())
                spellings_.insert(std::move(items[i]));
    }
}

bool StressedSpellings::contains(std::string_view word) const
{
    // The transparent Hash with std::equal_to<> lets a string_view be looked up without building a
    // std::string.
    return !spellings_.empty() && spellings_.find(word) != spellings_.end();
}

} // namespace verbonik
