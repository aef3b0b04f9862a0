#include "text/Words.h"

namespace verbonik {

std::size_t countWords(std::string_view text, const DelimiterSet& delimiters)
{
    std::size_t count = 0;
    forEachWord(text, delimiters, [&count](std::string_view, std::size_t) { ++count; });
    return count;
}

NumberedWord nthWord(std::string_view line, std::size_t n, const DelimiterSet& delimiters)
{
    NumberedWord result;
    if (n == 0)
        return result;
    std::size_t seen = 0;
    const std::size_t size = line.size();
    std::size_t i = 0;
    while (i < size) {
        for (std::size_t step; i < size && (step = delimiters.lengthAt(line, i)) > 0;)
            i += step;
        if (i == size)
            break;
        const std::size_t start = i;
        while (i < size && delimiters.lengthAt(line, i) == 0)
            ++i;
        if (++seen == n) {
            result.position = start + 1;
            result.word = line.substr(start, i - start);
            break;
        }
    }
    return result;
}

} // namespace verbonik
