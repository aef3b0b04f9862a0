#include "speech/PlsText.h"

#include "Error.h"
#include "document/Fb2Encoding.h"
#include "text/Encodings.h"

namespace verbonik {
namespace {

struct Mark {
    std::string_view bytes;
    const char* encoding;
};

// Byte-order marks, the longer first; then the first characters "<?" of a declaration written
// without a mark.
constexpr Mark Marks[] = {
    {{"\x00\x00\xFE\xFF", 4}, "UTF-32BE"}, {{"\xFF\xFE\x00\x00", 4}, "UTF-32LE"},
    {"\xEF\xBB\xBF", "UTF-8"},             {"\xFE\xFF", "UTF-16BE"},
    {"\xFF\xFE", "UTF-16LE"},
};
constexpr Mark Unmarked[] = {
    {{"\x00\x00\x00<", 4}, "UTF-32BE"}, {{"<\x00\x00\x00", 4}, "UTF-32LE"},
    {{"\x00<\x00?", 4}, "UTF-16BE"},    {{"<\x00?\x00", 4}, "UTF-16LE"},
};

// The encoding an ASCII-readable declaration names. One that names UTF-16 or UTF-32 was read
// as single bytes, so it cannot be right: such a file is read as UTF-8.
std::string declaredName(std::string_view bytes)
{
    const std::string name = declaredEncoding(bytes);
    if (name.empty() || name.starts_with("utf-16") || name.starts_with("utf-32") || name.starts_with("utf16") ||
        name.starts_with("utf32"))
        return "UTF-8";
    return name;
}

} // namespace

PlsText decodePlsText(std::string_view bytes)
{
    PlsText decoded;
    for (const Mark& mark : Marks)
        if (bytes.starts_with(mark.bytes)) {
            decoded.encoding = mark.encoding;
            bytes.remove_prefix(mark.bytes.size());
            break;
        }
    if (decoded.encoding.empty())
        for (const Mark& mark : Unmarked)
            if (bytes.starts_with(mark.bytes))
                decoded.encoding = mark.encoding;
    if (decoded.encoding.empty())
        decoded.encoding = declaredName(bytes);
    try {
        StrictDecoding strict = decodeStrictly(bytes, decoded.encoding);
        decoded.text = std::move(strict.text);
        decoded.invalidBytes = strict.invalidAt != std::string::npos;
    } catch (const Error&) {
        decoded.unknownEncoding = true;
    }
    return decoded;
}

} // namespace verbonik
