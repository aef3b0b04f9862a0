#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// The text of an FB2 file as UTF-8, decoded by its byte-order mark (UTF-8, UTF-16 LE/BE) or
// else by the encoding its XML declaration names (any spelling or case, either quotes;
// UTF-8 when it names none). `malformed` says the bytes did not match: not UTF-8 where UTF-8
// was meant, or an encoding nobody knows; the stray bytes became U+FFFD.
struct Fb2Text {
    std::string text;
    bool malformed = false;
};

Fb2Text decodeFb2(std::string_view bytes);

// The encoding named by an XML declaration at the start of `bytes`, lower-cased; empty
// when there is none.
std::string declaredEncoding(std::string_view bytes);

} // namespace verbonik
