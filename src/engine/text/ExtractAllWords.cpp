/*
 * Collects a text's distinct words into a byte-sorted vector that containsWord searches by binary
 * search. ExtractAllWords gathers views in a hash set through forEachWord, then copies them and
 * sorts once.
 */
#include "text/ExtractAllWords.h"

#include "text/Words.h"

#include <algorithm>
#include <unordered_set>

namespace verbonik {

bool containsWord(const SortedWords& words, std::string_view word)
{
    return std::binary_search(words.begin(), words.end(), word,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

std::size_t ExtractAllWords(std::string_view text, const DelimiterSet& delimiters,
                            SortedWords& wordList)
{
    // Distinct words are gathered first and sorted once: far fewer than all words.
    std::unordered_set<std::string_view> distinct;
    std::size_t count = 0;
    forEachWord(text, delimiters, [&](std::string_view word, std::size_t) {
        distinct.insert(word);
        // Every occurrence counts: with a space as a delimiter, "а а б" returns 3 and leaves two
        // words.
        ++count;
    });
    wordList.assign(distinct.begin(), distinct.end());
    std::sort(wordList.begin(), wordList.end());
    return count;
}

} // namespace verbonik
