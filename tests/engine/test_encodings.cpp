/*
 * Tests how raw bytes become text. detectTextEncoding picks an encoding from the leading bytes,
 * and decodeText, given that choice, yields UTF-8. encodingCaption names the encoding from the
 * choice, the bytes and the system encoding's name. The Windows-1251 converters are checked in
 * both directions, and against ICU's named converter on every byte value. decodeStrictly decodes
 * by encoding name and reports the byte offset where the input stops being valid. The two helpers
 * build UTF-16 bytes from u16 literals, so a code point outside the basic plane arrives as a
 * surrogate pair, one unit at a time.
 */
#include "Error.h"
#include "text/Encodings.h"

#include <gtest/gtest.h>

using namespace verbonik;

namespace {

const std::string Bom8 = "\xEF\xBB\xBF";
const std::string Privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет" in Windows-1251

// Each UTF-16 unit becomes two bytes, low byte first; U+FEFF gives FF then FE.
std::string utf16le(std::u16string_view text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// The same units high byte first; U+FEFF gives FE then FF.
std::string utf16be(std::u16string_view text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

} // namespace

TEST(Encodings, RecognisesByFirstBytesAndDecodes)
{
    struct Case {
        std::string name;
        std::string bytes;
        TextEncoding encoding;
        std::string text;
        std::string caption;
    };
    // Every marked input, whatever its byte order, decodes to text that starts with Bom8. A
    // trailing odd byte after whole UTF-16 units is dropped. The caption comes from a "{%encoding
    // ...}" comment when one is present, and otherwise from the detected encoding.
    const Case cases[] = {
        {"utf8 mark", Bom8 + "Привет", TextEncoding::Utf8WithMark, Bom8 + "Привет", "UTF8"},
        {"utf16le mark", utf16le(u"\uFEFFПривет"), TextEncoding::Utf16LeWithMark, Bom8 + "Привет",
         "Unicode"},
        {"utf16le odd byte", utf16le(u"\uFEFFДа") + "\x41", TextEncoding::Utf16LeWithMark,
         Bom8 + "Да", "Unicode"},
        {"utf16be mark", utf16be(u"\uFEFFПривет"), TextEncoding::Utf16BeWithMark, Bom8 + "Привет",
         "Unicode"},
        {"utf8 no mark", "Привет", TextEncoding::Utf8, "Привет", "utf8"},
        {"ascii", "Hello", TextEncoding::Utf8, "Hello", "utf8"},
        {"windows-1251", Privet1251, TextEncoding::Windows1251, "Привет", "ISO-8859-1"},
        {"windows-1251 with comment", "{%encoding cp1251}" + Privet1251, TextEncoding::Windows1251,
         "{%encoding cp1251}Привет", "cp1251"},
        // 0x98, unused by Windows-1251, comes through as the control character U+0098.
        {"unused byte", "\xC4\x98\xE0", TextEncoding::Windows1251, "Д\xC2\x98а", "ISO-8859-1"},
        {"empty", "", TextEncoding::Utf8, "", "utf8"},
    };
    // The encoding actually detected is fed on to decodeText and encodingCaption, so one wrong
    // detection shows up in all three expectations.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextEncoding encoding = detectTextEncoding(c.bytes);
        EXPECT_EQ(encoding, c.encoding);
        EXPECT_EQ(decodeText(c.bytes, encoding), c.text);
        EXPECT_EQ(encodingCaption(encoding, c.bytes, "UTF-8"), c.caption);
    }
}

TEST(Encodings, GuessNamesTheSystemEncodingWhenItIsNotUtf8)
{
    // A guessed Windows-1251 text is captioned with the system encoding unless that is UTF-8;
    // "utf8" counts as UTF-8 here, as "UTF-8" does in the cases above.
    EXPECT_EQ(encodingCaption(TextEncoding::Windows1251, Privet1251, "KOI8-R"), "KOI8-R");
    EXPECT_EQ(encodingCaption(TextEncoding::Windows1251, Privet1251, "utf8"), "ISO-8859-1");
}

TEST(Encodings, InvalidBytesAfterUtf8MarkBecomeReplacementCharacters)
{
    // The literal is split after \xFF so that b is not read as part of the hex escape; the
    // expected \xEF\xBF\xBD is U+FFFD in UTF-8.
    const std::string bytes = Bom8 + "a\xFF" "b";
    EXPECT_EQ(decodeText(bytes, detectTextEncoding(bytes)), Bom8 + "a\xEF\xBF\xBD" "b");
}

TEST(Encodings, LoneSurrogateInUtf16IsDropped)
{
    // The explicit length 2 keeps the leading NUL byte; read little-endian the two bytes are the
    // unit 0xD800, a high surrogate followed by "b" instead of a low one.
    const std::string bytes = utf16le(u"\uFEFFa") + std::string("\x00\xD8", 2) + utf16le(u"b");
    EXPECT_EQ(decodeText(bytes, TextEncoding::Utf16LeWithMark), Bom8 + "ab");
}

TEST(Encodings, Windows1251RoundTripDropsWhatItCannotWrite)
{
    EXPECT_EQ(utf8ToWindows1251("Привет"), Privet1251);
    EXPECT_EQ(windows1251ToUtf8(utf8ToWindows1251("Ёлка №5 — «да»")), "Ёлка №5 — «да»");
    // A character with no Windows-1251 byte is left out, and its neighbours still convert.
    EXPECT_EQ(utf8ToWindows1251("a😀ж"), "a\xE6");
    EXPECT_EQ(utf8ToWindows1251(""), "");
}

TEST(Encodings, Windows1251DecodesAsIcuConvertsTheWholeText)
{
    // Every byte value, alone, in runs and mixed, as ICU's own converter reads the whole text.
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    std::string mixed;
    for (int i = 0; i < 5000; ++i)
        mixed += static_cast<char>((i * 7919 + i / 3) % 256);
    // The last literal is split before "abc" so that \x98 does not swallow the following hex
    // letters; 0x98 is the byte the first test shows decoding to a control character.
    for (const std::string& bytes : {std::string(), every, mixed, std::string("\x98\x98" "abc\x98", 6)})
        EXPECT_EQ(windows1251ToUtf8(bytes), namedEncodingToUtf8(bytes, "windows-1251"));
}

TEST(Encodings, LargeTextConvertsWhole)
{
    std::string big;
    for (int i = 0; i < 200000; ++i)
        big += Privet1251 + " ";
    const std::string utf8 = windows1251ToUtf8(big);
    // Each copy is six Cyrillic letters of two UTF-8 bytes each plus a space: 6 × 2 + 1 = 13
    // bytes, so 200000 copies give 2600000 bytes.
    EXPECT_EQ(utf8.size(), 200000u * 13);
    EXPECT_EQ(utf8ToWindows1251(utf8), big);
}

TEST(Encodings, StrictDecodingStopsAtTheFirstBytesNotInTheEncoding)
{
    // npos stands for "the whole input was valid".
    constexpr std::size_t all = std::string::npos;
    // A surrogate pair split between the converter's chunks of 8192 units.
    std::u16string longLine(8191, u'ж');
    // The letters fill units 0 to 8190, so the high surrogate lands on unit 8191, the last of the
    // first chunk, and the low surrogate lands on unit 8192, the first of the next.
    longLine += u"\U0001F600я";
    std::string longText;
    for (int i = 0; i < 8191; ++i)
        longText += "ж";
    longText += "\xF0\x9F\x98\x80я";
    struct Case {
        std::string name;
        std::string bytes;
        std::string text;
        std::size_t invalidAt;
    };
    // invalidAt counts input bytes. In UTF-8 "Да" takes 4 bytes; in UTF-16 it is two units of 2
    // bytes; 0xDC00 is a low surrogate with no high one before it.
    const Case cases[] = {
        {"windows-1251", Privet1251, "Привет", all},
        {"KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4", "Привет", all},
        {"cp1251", "\xC4\xE0", "Да", all},
        {"ISO-8859-1", "caf\xE9", "café", all},
        {"UTF-8", "Да\xFFнет", "Да", 4},
        {"utf8", "Да", "Да", all},
        {"US-ASCII", "abc\xC3\xA9", "abc", 3},
        {"UTF-16LE", utf16le(u"Да") + std::string("\x00\xDC", 2) + utf16le(u"нет"), "Да", 4},
        {"UTF-16BE", utf16be(u"Да"), "Да", all},
        {"UTF-16LE", utf16le(longLine), longText, all},
    };
    for (const auto& c : cases) {
        const StrictDecoding decoded = decodeStrictly(c.bytes, c.name);
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_EQ(decoded.invalidAt, c.invalidAt) << c.name;
    }
    // An encoding name that cannot be resolved throws rather than returning an empty decoding.
    EXPECT_THROW(decodeStrictly("abc", "koi9-x"), Error);
}
