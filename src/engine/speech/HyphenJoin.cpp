#include "speech/HyphenJoin.h"

#include "text/Lines.h"

namespace verbonik {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string joinHyphenatedLines(std::string_view text)
{
    const std::string withoutSoft = replaceAll(text, "\xC2\xAD\n", "");
    std::string joined;
    joined.reserve(withoutSoft.size());
    std::size_t start = 0;
    for (std::size_t hyphen = withoutSoft.find("-\n"); hyphen != std::string::npos;
         hyphen = withoutSoft.find("-\n", start)) {
        const bool betweenDigits = hyphen > 0 && isDigit(withoutSoft[hyphen - 1]) &&
                                   hyphen + 2 < withoutSoft.size() && isDigit(withoutSoft[hyphen + 2]);
        joined.append(withoutSoft, start, hyphen - start);
        if (betweenDigits)
            joined += '-';
        start = hyphen + 2;
    }
    joined.append(withoutSoft, start);
    return joined;
}

} // namespace verbonik
