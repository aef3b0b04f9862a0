#include "text/Delimiters.h"

namespace verbonik {

DelimiterSet::DelimiterSet(bool withControls, std::string_view members)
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
    static const DelimiterSet set(true, " !\"'(),-./:;?[\\]`{}");
    return set;
}

const DelimiterSet& basicDelimiters()
{
    static const DelimiterSet set(true, " !\"'(),./:;?[\\]`{}");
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
