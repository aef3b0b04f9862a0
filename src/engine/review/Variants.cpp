/*
 * Splits a homograph-list line at "," and "=" with the shared word walker, trimming each piece as
 * it is collected.
 */
#include "review/Variants.h"

#include "text/Delimiters.h"
#include "text/Trim.h"
#include "text/Words.h"

namespace verbonik {

std::vector<std::string> splitVariants(std::string_view line)
{
    static const DelimiterSet separators(false, ",=");
    std::vector<std::string> items;
    forEachWord(line, separators, [&items](std::string_view piece, std::size_t) {
        items.emplace_back(trimControlAndSpace(piece));
    });
    return items;
}

} // namespace verbonik
