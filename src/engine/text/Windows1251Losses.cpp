/*
 * Counts the characters of a UTF-8 text that Windows-1251 has no byte for. It checks them against
 * a table of writable code points, built once by decoding bytes through windows1251ToUtf8. The
 * scan walks the text character by character and counts lines at line feeds. It counts every loss
 * but keeps only the first `keep` as examples.
 */
#include "text/Windows1251Losses.h"

#include "text/Encodings.h"
#include "text/Utf8.h"

#include <bitset>
#include <memory>

namespace verbonik {

namespace {

// Every code point below U+10000 that the code page can write, taken from ICU's own table by
// decoding its 256 bytes (all of it lies in the Basic Multilingual Plane).
std::unique_ptr<std::bitset<0x10000>> windows1251CodePoints()
{
    auto writable = std::make_unique<std::bitset<0x10000>>();
    for (int byte = 1; byte < 256; ++byte) {
        const std::string decoded = windows1251ToUtf8(std::string(1, static_cast<char>(byte)));
        if (!decoded.empty()) {
            const std::int32_t codePoint = codePointAt(decoded, 0);
            if (codePoint >= 0 && codePoint < 0x10000)
                writable->set(static_cast<std::size_t>(codePoint));
        }
    }
    // Byte 0 is left out of the loop and marked writable here, since it stands for U+0000.
    writable->set(0);
    return writable;
}

const std::bitset<0x10000>& writableInWindows1251()
{
    // The table is built on first use and then shared; a function-local static is initialised
    // thread-safely.
    static const std::unique_ptr<std::bitset<0x10000>> writable = windows1251CodePoints();
    return *writable;
}

} // namespace

Windows1251Losses findWindows1251Losses(std::string_view text, std::size_t keep, bool skipLeadingMark)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    const std::bitset<0x10000>& writable = writableInWindows1251();
    Windows1251Losses losses;
    std::size_t line = 1;
    std::size_t at =
        skipLeadingMark && text.substr(0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // Bytes below 0x80 are never counted as losses; a line feed moves the line number on.
        if (lead < 0x80) {
            line += lead == '\n';
            ++at;
            continue;
        }
        const std::size_t length = utf8CharLength(lead);
        const std::int32_t codePoint = codePointAt(text, at);
        // Ill-formed bytes and characters outside the Basic Multilingual Plane, such as emoji,
        // count as losses too.
        if (codePoint < 0 || codePoint >= 0x10000 || !writable.test(static_cast<std::size_t>(codePoint))) {
            ++losses.count;
            if (losses.first.size() < keep)
                losses.first.push_back({std::string(text.substr(at, length)), line});
        }
        at += length;
    }
    return losses;
}

std::string windows1251LossesText(const Windows1251Losses& losses)
{
    std::string text = "В кодировке Windows-1251 нельзя записать символов: " + std::to_string(losses.count) + ".";
    for (const LostCharacter& lost : losses.first)
        text += "\nСтрока " + std::to_string(lost.line) + ": «" + lost.character + "»";
    if (losses.count > losses.first.size())
        text += "\n…";
    return text;
}

} // namespace verbonik
