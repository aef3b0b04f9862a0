/*
 * Turns the raw bytes of an FB2 file into UTF-8. A byte-order mark decides first; otherwise the
 * encoding named in the XML declaration decides, read by declaredEncoding from the first 1024
 * bytes, lower-cased. UTF-8 that fails validation is sanitized and flagged malformed. A name the
 * converter rejects falls back to the same sanitized UTF-8 with the flag set.
 */
#include "document/Fb2Encoding.h"

#include "Error.h"
#include "text/AsciiCase.h"
#include "text/Encodings.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cctype>

namespace verbonik {
namespace {

Fb2Text asUtf8(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return {std::string(bytes), false};
    return {sanitizeUtf8(bytes), true};
}

} // namespace

std::string declaredEncoding(std::string_view bytes)
{
    // The declaration is the first thing of the file; its line is short.
    const std::string head = lowerAscii(bytes.substr(0, std::min<std::size_t>(bytes.size(), 1024)));
    const std::size_t open = head.find("<?xml");
    if (open == std::string::npos)
        return {};
    const std::size_t close = head.find("?>", open);
    const std::size_t attribute = head.find("encoding", open);
    // An "encoding" found after "?>" belongs to later text, not to the declaration; when the head
    // holds no "?>", any match counts.
    if (attribute == std::string::npos || (close != std::string::npos && attribute > close))
        return {};
    // 8 is the length of "encoding". Blanks may stand on either side of the "=".
    std::size_t at = attribute + 8;
    while (at < head.size() && std::isspace(static_cast<unsigned char>(head[at])))
        ++at;
    if (at >= head.size() || head[at] != '=')
        return {};
    ++at;
    while (at < head.size() && std::isspace(static_cast<unsigned char>(head[at])))
        ++at;
    if (at >= head.size() || (head[at] != '"' && head[at] != '\''))
        return {};
    // The closing quote must match the opening one. An unclosed value gives an empty name, which
    // decodeFb2 reads as UTF-8.
    const std::size_t end = head.find(head[at], at + 1);
    return end == std::string::npos ? std::string() : head.substr(at + 1, end - at - 1);
}

Fb2Text decodeFb2(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return asUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return {utf16LeToUtf8(bytes.substr(2)), false};
    if (bytes.starts_with("\xFE\xFF"))
        return {utf16BeToUtf8(bytes.substr(2)), false};
    const std::string encoding = declaredEncoding(bytes);
    if (encoding.empty() || encoding == "utf-8" || encoding == "utf8")
        return asUtf8(bytes);
    if (encoding == "windows-1251" || encoding == "cp1251" || encoding == "x-cp1251")
        return {windows1251ToUtf8(bytes), false};
    try {
        return {namedEncodingToUtf8(bytes, encoding), false};
    } catch (const Error&) {
        Fb2Text unknown = asUtf8(bytes);
        unknown.malformed = true;
        return unknown;
    }
}

} // namespace verbonik
