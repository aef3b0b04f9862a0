#pragma once

#include <string>
#include <string_view>

namespace verbonik {

// The text of a PLS dictionary (an XML file) as UTF-8, decoded by its byte-order mark (UTF-8,
// UTF-16, UTF-32), by the look of its first bytes (UTF-16 or UTF-32 without a mark), or else by
// the encoding its XML declaration names (UTF-8 when it names none).
struct PlsText {
    std::string text;           // the text up to the first bytes that are not in `encoding`
    std::string encoding;       // the encoding, as the file or the reader names it
    bool invalidBytes = false;  // bytes not in `encoding` stopped the reading at the end of `text`
    bool unknownEncoding = false;  // no encoding of that name is known: `text` is empty
};

PlsText decodePlsText(std::string_view bytes);

} // namespace verbonik
