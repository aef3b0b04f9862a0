// Text files without a byte-order mark: read in the encoding their bytes show, or refused.
#include "Error.h"
#include "document/TextFileReader.h"
#include "text/Encodings.h"
#include "text/TextRecognition.h"

#include <gtest/gtest.h>

#include <random>

using namespace verbonik;

namespace {

// The sample mixes plain Cyrillic with guillemets, a dash, an ellipsis and "№". Each of these has
// its own code in Windows-1251 and in UTF-16.
const std::string Russian = "Старый замок стоял на холме. «Мука», — сказал он… №1\n";

std::string utf16(std::string_view utf8, bool bigEndian)
{
    return bigEndian ? utf8ToUtf16Be(utf8) : utf8ToUtf16Le(utf8);
}

// The generator always starts from seed 7, so two calls of the same size return the same bytes.
// Each byte is the low eight bits of one draw.
std::string randomBytes(std::size_t size)
{
    std::mt19937 generator(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

} // namespace

TEST(TextRecognition, ReadsWhatLooksLikeTextAndRefusesTheRest)
{
    const std::string text1251 = utf8ToWindows1251(Russian);
    // A UTF-8 book with two damaged sequences: as Windows-1251 it would be all mojibake.
    std::string damaged = Russian + Russian;
    // The damage lands at offsets 21 and 70. The expected first bad byte is the earlier one, 21.
    damaged[21] = '\xFF';
    damaged[70] = '\xC0';
    const std::string zip = std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + randomBytes(300);
    const std::string png = std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) + randomBytes(100);

    struct Case {
        std::string name;
        std::string bytes;
        std::optional<TextEncoding> encoding;
        std::size_t firstBadByte = 0;
    };
    // A control byte is accepted inside UTF-8 but refused inside Windows-1251. In that case the
    // bad byte is at offset 10, right after the 10-byte prefix. A byte-order mark decides the
    // encoding even when control bytes follow it.
    const std::vector<Case> cases = {
        {"UTF-8", Russian, TextEncoding::Utf8},
        {"UTF-8 with a stray control byte", "Текст\x01", TextEncoding::Utf8},
        {"Windows-1251", text1251, TextEncoding::Windows1251},
        {"Windows-1251 of one word", "\xCF\xF0\xE8\xE2\xE5\xF2", TextEncoding::Windows1251},
        {"Windows-1251 ending with the DOS mark", text1251 + "\x1A", TextEncoding::Windows1251},
        {"UTF-16LE without a mark", utf16(Russian, false), TextEncoding::Utf16Le},
        {"UTF-16BE without a mark", utf16(Russian, true), TextEncoding::Utf16Be},
        {"Latin UTF-16LE without a mark", utf16("Plain English text.\n", false), TextEncoding::Utf16Le},
        {"marks come first", "\xEF\xBB\xBF\x00\x01", TextEncoding::Utf8WithMark},
        {"damaged UTF-8", damaged, std::nullopt, 21},
        {"Windows-1251 with a control byte", text1251.substr(0, 10) + "\x02" + text1251, std::nullopt, 10},
        {"zip archive", zip, std::nullopt, 2},
        {"picture", png, std::nullopt, 0},
        {"random bytes", randomBytes(1 << 20), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextRecognition recognised = recogniseText(c.bytes);
        EXPECT_EQ(recognised.encoding, c.encoding);
        // Random bytes are refused, but the offset where they fail is not fixed in advance, so it
        // is checked separately below.
        if (!c.encoding && c.name != "random bytes") {
            EXPECT_EQ(recognised.firstBadByte, c.firstBadByte);
        }
    }
    // Random bytes stop being text at their first NUL or bad sequence, whichever comes first.
    const std::string noise = randomBytes(1 << 20);
    // Here noise is the same 1 << 20 (1048576) bytes as the "random bytes" case, because
    // randomBytes always uses the same seed.
    EXPECT_LT(recogniseText(noise).firstBadByte, 1000u);
}

TEST(TextRecognition, UnmarkedUtf16ReadsAsTheSameText)
{
    for (const bool bigEndian : {false, true}) {
        const std::string bytes = utf16(Russian, bigEndian);
        const OpenedTextDocument opened = prepareTextDocumentBytes(bytes, "UTF-8");
        // Both byte orders decode to the same text, with the ellipsis normalised to "..." and the
        // same caption.
        EXPECT_EQ(opened.text, "Старый замок стоял на холме. «Мука», — сказал он... №1\n");
        EXPECT_EQ(opened.encodingCaption, "Unicode");
    }
}

TEST(TextRecognition, TheReaderRefusesBytesThatAreNoTextAndSaysWhere)
{
    std::string damaged = Russian;
    damaged[13] = '\xFF';
    try {
        prepareTextDocumentBytes(damaged, "UTF-8");
        FAIL() << "read";
    } catch (const Error& failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find("не похож на текст: байт по смещению 13"), std::string::npos) << message;
        // The message must name the offset 13 that was damaged and also contain a note about
        // Windows-1251.
        EXPECT_NE(message.find("Windows-1251, только если"), std::string::npos) << message;
    }
    // The NUL must make the reading throw. In contrast, an explicit Windows-1251 encoding skips
    // recognition and reads the damaged bytes as one line, because the trailing line feed adds no
    // empty line.
    EXPECT_THROW(prepareTextFileBytes(std::string("ab\0cd", 5), "UTF-8"), Error);
    // An encoding given is taken as given.
    EXPECT_EQ(prepareTextFileBytes(damaged, TextEncoding::Windows1251, "UTF-8").preparedLines.size(), 1u);
}
