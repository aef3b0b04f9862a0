/*
 * Recognises the typographic separators byte by byte and builds the shared delimiter sets. Each
 * set is a function-local static built on its first call, so every caller shares one instance.
 * Bytes of 128 and above in a member list are dropped, which leaves the multi-byte separators to
 * typographicSeparatorAt.
 */
#include "text/Delimiters.h"

namespace verbonik {

std::size_t typographicSeparatorAt(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead != 0xC2 && lead != 0xE2 && lead != 0xEF)
        return 0;
    // Each separator is a whole character of TypographicSeparators.
    for (std::size_t at = 0; at < TypographicSeparators.size();) {
        // A lead byte of 0xE0 or more starts a three-byte character here, e.g. "—" is E2 80 94,
        // while « and » start with C2 and take two bytes.
        const std::size_t length = static_cast<unsigned char>(TypographicSeparators[at]) >= 0xE0 ? 3 : 2;
        if (text.substr(i, length) == TypographicSeparators.substr(at, length))
            return length;
        at += length;
    }
    return 0;
}

DelimiterSet::DelimiterSet(bool withControls, std::string_view members, bool typographic)
    : typographic_(typographic)
{
    if (withControls)
        for (int c = 0; c < 32; ++c)
            bits_.set(c);
    for (char c : members)
        if (static_cast<unsigned char>(c) < 128)
            bits_.set(static_cast<unsigned char>(c));
}

const DelimiterSet& searchDelimiters()
{
    // The search set holds the hyphen-minus and the basic set does not, so "кое-как" is two search
    // words but one basic word.
    static const DelimiterSet set(true, " !\"'(),-./:;?[\\]`{}", true);
    return set;
}

const DelimiterSet& basicDelimiters()
{
    static const DelimiterSet set(true, " !\"'(),./:;?[\\]`{}", true);
    return set;
}

const DelimiterSet& statusWordDelimiters()
{
    static const DelimiterSet set(true, " \"'(),./:;[\\]`{}");
    return set;
}

const DelimiterSet& clauseFullDelimiters()
{
    static const DelimiterSet set(false, ",.;");
    return set;
}

const DelimiterSet& clauseShortDelimiters()
{
    static const DelimiterSet set(false, ",;");
    return set;
}

} // namespace verbonik
