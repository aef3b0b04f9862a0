/*
 * Builds two lookup tables from the lines of a homograph list: one keyed by the key as the line
 * writes it, one by the key lower-cased. Lookups try the table of written keys first and the
 * lower-cased one second. A line enters both tables only when its lower-cased key is new, so both
 * tables answer from the same first line.
 */
#include "review/StressedVariants.h"

#include "homographs/HomographList.h"
#include "review/Variants.h"
#include "text/CaseMapping.h"
#include "text/Trim.h"

namespace verbonik {

StressedVariants::StressedVariants(const Lines& homographLines)
{
    for (const auto& line : homographLines) {
        const std::string_view key = homographKey(line);
        if (key.empty())
            continue;
        std::vector<std::string> items = splitVariants(line);
        // Leaves out the first item, which is the key, and starts at 0 when nothing was split so
        // the range stays valid. For example, "вина=вИна,винА" gives the variants "вИна" and
        // "винА".
        std::vector<std::string> variants(items.begin() + (items.empty() ? 0 : 1), items.end());
        // Only the first line of a key ignoring case counts.
        if (lowerCased_.try_emplace(toLowerUtf8(key), variants).second)
            asWritten_.try_emplace(std::string(key), std::move(variants));
    }
}

const std::vector<std::string>& StressedVariants::of(std::string_view omograph) const
{
    // A static empty vector, so that the reference returned for a missing key stays valid.
    static const std::vector<std::string> none;
    const std::string_view key = trimControlAndSpace(omograph);
    if (const auto found = asWritten_.find(key); found != asWritten_.end())
        return found->second;
    if (lowerCased_.empty())
        return none;
    const auto found = lowerCased_.find(toLowerUtf8(key));
    return found == lowerCased_.end() ? none : found->second;
}

} // namespace verbonik
