/*
 * Detects how a file's bytes are encoded, decodes them to UTF-8 and converts UTF-8 back, mostly
 * through ICU converters opened per call. convert pumps ucnv_convertEx through a UTF-16 pivot into
 * a growing string. windows1251ToUtf8 uses a 256-entry table that convert builds once.
 * decodeStrictly stops at the first sequence the source encoding rejects and reports its offset.
 * encodingCaption only names a guess for display.
 */
#include "text/Encodings.h"

#include "Error.h"
#include "text/LargeBuffer.h"
#include "text/Utf8.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>

namespace verbonik {
namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// An ICU converter for `name` that skips what it cannot convert, in both directions.
Converter openSkippingConverter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        throw Error(std::string("Кодировка недоступна: ") + name);
    // Both callbacks make input or output that cannot be converted vanish, so the conversion does
    // not fail on it.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr,
                          &status);
    return converter;
}

// Converts between two ICU encodings; ucnv_convertEx keeps memory bounded on big texts.
std::string convert(std::string_view input, const char* from, const char* to)
{
    // Returns before any converter is opened, so an empty input never throws, even for an unknown
    // encoding name.
    if (input.empty())
        return {};
    Converter source = openSkippingConverter(from);
    Converter target = openSkippingConverter(to);

    // Written straight into the string, grown when the room is not enough.
    std::string out;
    // Twice the input plus slack, since a Windows-1251 Cyrillic byte becomes two UTF-8 bytes.
    reserveLarge(out, input.size() * 2 + 16);
    std::size_t filled = 0;
    UChar pivot[4096];
    UChar* pivotSource = pivot;
    UChar* pivotTarget = pivot;
    const char* in = input.data();
    const char* inEnd = input.data() + input.size();
    UBool reset = true;
    for (;;) {
        // At least 16 free bytes are kept, doubling the capacity otherwise. The whole capacity is
        // then exposed as the size so ucnv_convertEx can write past `filled`, and the surplus is
        // cut after the loop.
        if (out.capacity() - filled < 16)
            out.reserve(out.capacity() * 2);
        out.resize(out.capacity());
        UErrorCode status = U_ZERO_ERROR;
        char* outPos = out.data() + filled;
        ucnv_convertEx(target.get(), source.get(), &outPos, out.data() + out.size(), &in, inEnd, pivot,
                       &pivotSource, &pivotTarget, pivot + 4096, reset, true, &status);
        // Only the first call resets both converters; later calls continue the same stream where
        // the previous one stopped.
        reset = false;
        filled = static_cast<std::size_t>(outPos - out.data());
        // The output room ran out, but `in` and the pivot pointers have already advanced, so the
        // loop grows the string and resumes from there.
        if (status == U_BUFFER_OVERFLOW_ERROR)
            continue;
        if (U_FAILURE(status))
            throw Error(std::string("Ошибка перекодировки текста: ") + u_errorName(status));
        break;
    }
    out.resize(filled);
    return out;
}

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

// "{%encoding NAME}" at the very start of the text gives NAME.
std::string leadingEncodingComment(std::string_view bytes)
{
    constexpr std::string_view opener = "{%encoding ";
    if (!startsWith(bytes, opener))
        return {};
    const std::size_t close = bytes.find('}', opener.size());
    if (close == std::string_view::npos)
        return {};
    // The name runs up to the first '}' and is trimmed of blanks, so "{%encoding  KOI8-R }" gives
    // "KOI8-R".
    std::string name(bytes.substr(opener.size(), close - opener.size()));
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    name.erase(name.begin(), std::find_if(name.begin(), name.end(), notSpace));
    name.erase(std::find_if(name.rbegin(), name.rend(), notSpace).base(), name.end());
    return name;
}

// Case and the characters '-' and '_' are ignored, so "UTF-8", "utf_8" and "Utf8" all match.
bool isUtf8Name(std::string_view name)
{
    std::string lower;
    for (char c : name)
        if (c != '-' && c != '_')
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "utf8";
}

} // namespace

TextEncoding detectTextEncoding(std::string_view bytes)
{
    // Byte-order marks are tested before the UTF-8 check, and anything that fails that check falls
    // back to Windows-1251; Utf16Le and Utf16Be are never returned here.
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        return TextEncoding::Utf8WithMark;
    if (startsWith(bytes, "\xFF\xFE"))
        return TextEncoding::Utf16LeWithMark;
    if (startsWith(bytes, "\xFE\xFF"))
        return TextEncoding::Utf16BeWithMark;
    if (isValidUtf8(bytes))
        return TextEncoding::Utf8;
    return TextEncoding::Windows1251;
}

std::string encodingCaption(TextEncoding encoding, std::string_view bytes,
                            std::string_view systemEncoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return "UTF8";
    case TextEncoding::Utf16LeWithMark:
    case TextEncoding::Utf16BeWithMark:
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return "Unicode";
    case TextEncoding::Utf8:
        return "utf8";
    case TextEncoding::Windows1251:
        break;
    }
    std::string named = leadingEncodingComment(bytes);
    if (!named.empty())
        return named;
    // With no system name, or a UTF-8 one, the caption is ISO-8859-1 rather than a UTF-8 name.
    if (systemEncoding.empty() || isUtf8Name(systemEncoding))
        return "ISO-8859-1";
    return std::string(systemEncoding);
}

std::string systemTextEncoding()
{
    const char* name = nl_langinfo(CODESET);
    return name ? name : "";
}

std::string decodeText(std::string_view bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
    case TextEncoding::Utf8:
        return sanitizeUtf8(bytes);
    case TextEncoding::Utf16LeWithMark:
    case TextEncoding::Utf16Le:
        return utf16LeToUtf8(bytes);
    case TextEncoding::Utf16BeWithMark:
    case TextEncoding::Utf16Be:
        return utf16BeToUtf8(bytes);
    case TextEncoding::Windows1251:
        return windows1251ToUtf8(bytes);
    }
    return {};
}

std::string decodeListText(std::string_view bytes)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    // A mark anywhere makes the whole text UTF-8, but only a leading mark is removed; an inner one
    // stays as U+FEFF.
    if (bytes.find(mark) == std::string_view::npos)
        return windows1251ToUtf8(bytes);
    if (startsWith(bytes, mark))
        bytes.remove_prefix(mark.size());
    return sanitizeUtf8(bytes);
}

namespace {

// What ICU makes of each byte value of Windows-1251 (nothing for a byte it skips).
struct CharacterBytes {
    char bytes[4] = {};
    std::uint8_t size = 0;
};

// Windows-1251 has one character per byte and no state, so ICU's conversion of every byte
// value, taken once, converts a text byte by byte; a book of megabytes goes several times
// faster so.
const std::array<CharacterBytes, 256>& windows1251Characters()
{
    // The lambda runs once, on first use. Each byte is converted on its own, and a byte the
    // converter skips leaves an entry of size 0.
    static const std::array<CharacterBytes, 256> characters = [] {
        std::array<CharacterBytes, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const std::string utf8 = convert(std::string_view(&c, 1), "windows-1251", "UTF-8");
            if (utf8.size() > sizeof table[byte].bytes)
                throw Error("Ошибка перекодировки текста: windows-1251");
            std::copy(utf8.begin(), utf8.end(), table[byte].bytes);
            table[byte].size = static_cast<std::uint8_t>(utf8.size());
        }
        return table;
    }();
    return characters;
}

} // namespace

std::string windows1251ToUtf8(std::string_view bytes)
{
    const std::array<CharacterBytes, 256>& characters = windows1251Characters();
    // The total is counted first so the string is allocated once. The four spare bytes let the
    // last memcpy write a whole entry without running past the end.
    std::size_t size = 0;
    for (const char c : bytes)
        size += characters[static_cast<unsigned char>(c)].size;
    std::string text;
    reserveLarge(text, size + sizeof(CharacterBytes::bytes));
    text.resize(size + sizeof(CharacterBytes::bytes));
    char* out = text.data();
    for (const char c : bytes) {
        const CharacterBytes& character = characters[static_cast<unsigned char>(c)];
        // Four bytes are always there to copy; only `size` of them count.
        std::memcpy(out, character.bytes, sizeof character.bytes);
        out += character.size;
    }
    // Drops the spare bytes and whatever padding was copied beyond the last character.
    text.resize(size);
    return text;
}

std::string utf8ToWindows1251(std::string_view text)
{
    return convert(text, "UTF-8", "windows-1251");
}

std::string utf16LeToUtf8(std::string_view bytes)
{
    // Masking the low bit drops an odd trailing byte: 7 bytes convert as the first 6.
    return convert(bytes.substr(0, bytes.size() & ~std::size_t{1}), "UTF-16LE", "UTF-8");
}

std::string utf16BeToUtf8(std::string_view bytes)
{
    return convert(bytes.substr(0, bytes.size() & ~std::size_t{1}), "UTF-16BE", "UTF-8");
}

} // namespace verbonik

namespace verbonik {

std::string utf8ToUtf16Le(std::string_view text)
{
    return convert(text, "UTF-8", "UTF-16LE");
}

std::string utf8ToUtf16Be(std::string_view text)
{
    return convert(text, "UTF-8", "UTF-16BE");
}

std::string namedEncodingToUtf8(std::string_view bytes, const std::string& name)
{
    return convert(bytes, name.c_str(), "UTF-8");
}

StrictDecoding decodeStrictly(std::string_view bytes, const std::string& name)
{
    StrictDecoding decoded;
    // For UTF-8 ICU is bypassed: the valid prefix is found directly and copied as it is.
    if (isUtf8Name(name)) {
        decoded.invalidAt = invalidUtf8Offset(bytes);
        decoded.text = bytes.substr(0, decoded.invalidAt);
        return decoded;
    }
    UErrorCode status = U_ZERO_ERROR;
    Converter source(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status))
        throw Error("Кодировка недоступна: " + name);
    // STOP makes ucnv_toUnicode fail at the first illegal or unmapped sequence instead of skipping
    // it, while the UTF-8 side still skips.
    ucnv_setToUCallBack(source.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    Converter target = openSkippingConverter("UTF-8");
    decoded.text.reserve(bytes.size());

    UChar units[8192];
    // 8192 UTF-16 units need at most 3 bytes each in UTF-8, because a surrogate pair of two units
    // gives four bytes.
    char utf8[3 * 8192];
    const char* in = bytes.data();
    const char* const inEnd = bytes.data() + bytes.size();
    for (;;) {
        status = U_ZERO_ERROR;
        UChar* unitsEnd = units;
        ucnv_toUnicode(source.get(), &unitsEnd, units + std::size(units), &in, inEnd, nullptr, true, &status);
        // Overflow means the unit buffer filled while input remains; any other failure is a
        // rejected sequence where reading stopped.
        const bool more = status == U_BUFFER_OVERFLOW_ERROR;
        const bool invalid = U_FAILURE(status) && !more;
        // The UTF-8 converter keeps a lead surrogate at a chunk's end for the next chunk.
        const UChar* unit = units;
        UErrorCode written = U_ZERO_ERROR;
        // Drains the chunk's units through the byte buffer as many times as overflow requires.
        do {
            written = U_ZERO_ERROR;
            char* out = utf8;
            ucnv_fromUnicode(target.get(), &out, utf8 + sizeof utf8, &unit, unitsEnd, nullptr, !more, &written);
            decoded.text.append(utf8, out);
        } while (written == U_BUFFER_OVERFLOW_ERROR);
        if (invalid) {
            char bad[32];
            int8_t badLength = sizeof bad;
            UErrorCode ignored = U_ZERO_ERROR;
            ucnv_getInvalidChars(source.get(), bad, &badLength, &ignored);
            // `in` has already passed the rejected bytes, so their count, read back from the
            // converter, is subtracted: with `in` at offset 10 and two bad bytes, invalidAt is 8.
            decoded.invalidAt = static_cast<std::size_t>(in - bytes.data()) - static_cast<std::size_t>(badLength);
        }
        // A rejected sequence also leaves `more` false, so the text up to it is returned.
        if (!more)
            return decoded;
    }
}

} // namespace verbonik
