/*
 * Numbers each distinct word by its first appearance: try_emplace inserts only a new word, whose
 * id is the current count of distinct words.
 */
#include "text/WordTokens.h"

#include "text/Words.h"

namespace verbonik {

WordTokens tokenizeWords(std::string_view text, const DelimiterSet& delimiters)
{
    WordTokens tokens;
    forEachWord(text, delimiters, [&tokens](std::string_view word, std::size_t) {
        if (tokens.idOf.try_emplace(word, static_cast<std::uint32_t>(tokens.distinct.size())).second)
            tokens.distinct.push_back(word);
    });
    return tokens;
}

} // namespace verbonik
