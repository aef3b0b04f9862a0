#include "text/WordTokens.h"

#include "text/Words.h"

namespace verbonik {

WordTokens tokenizeWords(std::string_view text, const DelimiterSet& delimiters)
{
    WordTokens tokens;
    tokens.ids.reserve(text.size() / 6);
    tokens.offsets.reserve(text.size() / 6);
    forEachWord(text, delimiters, [&tokens](std::string_view word, std::size_t at) {
        const auto [entry, added] = tokens.idOf.try_emplace(word, static_cast<std::uint32_t>(tokens.distinct.size()));
        if (added)
            tokens.distinct.push_back(word);
        tokens.ids.push_back(entry->second);
        tokens.offsets.push_back(static_cast<std::uint32_t>(at));
    });
    return tokens;
}

} // namespace verbonik
