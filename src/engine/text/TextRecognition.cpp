#include "text/TextRecognition.h"

#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace verbonik {
namespace {

// Share, in percent, of the bytes above 0x7F that must be Russian letters in a text read as
// Windows-1251. A UTF-8 Russian text read so has about half (its lead bytes), a real
// Windows-1251 text nearly all (the rest are quotes, dashes and the like).
constexpr std::size_t RussianShareOfHighBytes = 80;
// Share, in percent, of UTF-16 code units that must be European text in one byte order.
constexpr std::size_t EuropeanShareOfUnits = 95;

// What a byte is to the tests: plain ASCII, a control byte a text does not hold, a Russian
// letter in Windows-1251, or another byte above 0x7F.
enum ByteKind : unsigned char { Plain, Control, RussianLetter, OtherHigh };

constexpr std::array<ByteKind, 256> byteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int c = 0; c < 0x20; ++c)
        kinds[c] = Control;
    for (const int c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1A})
        kinds[c] = Plain;
    for (int c = 0x80; c < 0x100; ++c)
        kinds[c] = c >= 0xC0 || c == 0xA8 || c == 0xB8 ? RussianLetter : OtherHigh;
    return kinds;
}();

ByteKind kindOf(char byte)
{
    return byteKinds[static_cast<unsigned char>(byte)];
}

// One look at the bytes as Windows-1251: the first control byte, and whether Russian letters
// make most of the bytes above 0x7F.
struct Windows1251Look {
    std::size_t firstControl = std::string_view::npos;
    bool russian = false;
};

Windows1251Look lookAsWindows1251(std::string_view bytes)
{
    // Counted in four interleaved sets: neighbouring bytes are mostly of one kind, and one
    // count incremented byte after byte waits on itself.
    std::array<std::array<std::size_t, 4>, 4> sets{};
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
        ++sets[0][kindOf(bytes[i])];
        ++sets[1][kindOf(bytes[i + 1])];
        ++sets[2][kindOf(bytes[i + 2])];
        ++sets[3][kindOf(bytes[i + 3])];
    }
    for (; i < bytes.size(); ++i)
        ++sets[0][kindOf(bytes[i])];
    std::array<std::size_t, 4> counts{};
    for (const auto& set : sets)
        for (std::size_t kind = 0; kind < counts.size(); ++kind)
            counts[kind] += set[kind];
    const std::size_t high = counts[RussianLetter] + counts[OtherHigh];
    return {counts[Control] == 0 ? std::string_view::npos : firstControlByte(bytes),
            high > 0 && counts[RussianLetter] * 100 >= high * RussianShareOfHighBytes};
}

// Letters, digits and punctuation of European languages, line breaks and tabs.
bool isEuropeanUnit(std::uint16_t unit)
{
    return unit == '\t' || unit == '\n' || unit == '\r' || unit == '\f' || (unit >= 0x20 && unit < 0x7F) ||
           (unit >= 0xA0 && unit < 0x530) || (unit >= 0x2000 && unit < 0x2070) || unit == 0x2116 ||
           unit == 0x20AC || unit == 0xFEFF;
}

bool looksLikeUtf16(std::string_view bytes, bool bigEndian)
{
    const std::size_t units = bytes.size() / 2;
    if (units == 0)
        return false;
    std::size_t european = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        const auto unit = static_cast<std::uint16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        european += isEuropeanUnit(unit) ? 1 : 0;
    }
    return european * 100 >= units * EuropeanShareOfUnits;
}

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

} // namespace

std::size_t firstControlByte(std::string_view bytes)
{
    const auto found = std::find_if(bytes.begin(), bytes.end(), [](char c) { return kindOf(c) == Control; });
    return found == bytes.end() ? std::string_view::npos : static_cast<std::size_t>(found - bytes.begin());
}

TextRecognition recogniseText(std::string_view bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        return {TextEncoding::Utf8WithMark};
    if (startsWith(bytes, "\xFF\xFE"))
        return {TextEncoding::Utf16LeWithMark};
    if (startsWith(bytes, "\xFE\xFF"))
        return {TextEncoding::Utf16BeWithMark};
    // A text never holds a NUL, except as the other half of a UTF-16 code unit.
    if (bytes.find('\0') != std::string_view::npos) {
        if (looksLikeUtf16(bytes, false))
            return {TextEncoding::Utf16Le};
        if (looksLikeUtf16(bytes, true))
            return {TextEncoding::Utf16Be};
    } else if (invalidUtf8Offset(bytes) == std::string_view::npos) {
        return {TextEncoding::Utf8};
    }
    const Windows1251Look look = lookAsWindows1251(bytes);
    if (look.firstControl == std::string_view::npos && look.russian)
        return {TextEncoding::Windows1251};
    // Where a Windows-1251 text goes wrong is its control byte; elsewhere the first byte that
    // is neither UTF-8 nor text.
    return {std::nullopt, look.russian ? look.firstControl : std::min(look.firstControl, invalidUtf8Offset(bytes))};
}

std::string notTextMessage(std::size_t firstBadByte, const std::string& fileName)
{
    return (fileName.empty() ? std::string("Файл") : "Файл \"" + fileName + "\"") + " не похож на текст: байт по смещению " + std::to_string(firstBadByte) +
           " не читается ни в UTF-8, ни в UTF-16. Текст без метки порядка байтов читается как Windows-1251, "
           "только если в нём нет управляющих символов и большинство байтов выше 0x7F — русские буквы.";
}

} // namespace verbonik
