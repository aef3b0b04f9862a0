/*
 * Checks the zlib wrapper from three sides. The first test hands compressZlibPieces its input
 * piece by piece through a callback until the callback returns false, then checks the result
 * against zlib's own header bytes, zlib's own uncompress, inflateZlib and a one-shot compress2
 * size. The second test checks that an exception thrown by the source reaches the caller. The
 * third test checks that inflateZlib reports corrupt streams as ZlibError with a fixed Russian
 * message for each kind of damage.
 */
#include "document/ZlibStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <stdexcept>

using namespace verbonik;

namespace {

// Seeding mt19937 gives the same bytes on every run, so a failing case can be reproduced; each
// char keeps the low 8 bits of one 32-bit draw.
std::string randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// The reference size at the best level: the buffer starts at compressBound and is then shrunk to
// the length compress2 wrote back into size.
std::string zlibAtBestLevel(const std::string& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string stream(size, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    stream.resize(size);
    return stream;
}

// The buffer is one byte larger than expected, so a stream that inflates to more than size bytes
// either fills that extra byte or fails with a buffer error; it can never be cut to a false match.
// For an empty input the buffer still has one byte.
std::string inflatedByZlib(const std::string& stream, std::size_t size)
{
    std::string bytes(size + 1, '\0');
    uLongf length = static_cast<uLongf>(bytes.size());
    if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length, reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK)
        return "(not a zlib stream)";
    bytes.resize(length);
    return bytes;
}

} // namespace

// The stream is compressed a megabyte at a time on several threads; whatever the size and
// however the bytes come, it is one zlib stream at the best level that zlib itself reads,
// and about as small as zlib makes it in one go (matches reach back across the chunks).
TEST(ZlibStream, ChunksMakeOneStreamAtTheBestLevel)
{
    const std::string block = randomBytes(20000, 1);
    std::string repeated;
    // 7 << 19 is 3.5 MiB of one 20000-byte block. The block is within deflate's 32 KB window, so
    // the one-shot reference finds every repeat, and the size check below fails unless the chunked
    // stream finds the repeats across chunk edges too.
    while (repeated.size() < (std::size_t{7} << 19))
        repeated += block;
    std::string text;
    // Lines are added until the text reaches 5 << 20 bytes, 5 MiB of Cyrillic UTF-8 text.
    for (int i = 0; text.size() < (std::size_t{5} << 20); ++i)
        text += "Строка номер " + std::to_string(i) + " о замке и муке.\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The incompressible case is (5 << 19) + 3 bytes, 2.5 MiB and three bytes, so its last chunk
    // is partial.
    const Case cases[] = {
        {"empty", ""},
        {"short", "замок"},
        {"one chunk exactly", std::string(std::size_t{1} << 20, 'x')},
        {"incompressible", randomBytes((std::size_t{5} << 19) + 3, 2)},
        {"repeated 20 KB block", repeated},
        {"text", text},
    };
    for (const Case& c : cases) {
        // A 7001-byte piece never lines up with a megabyte, so pieces straddle chunk edges; 6 <<
        // 20 is larger than every case, so the whole input comes as one piece.
        for (const std::size_t pieceSize : {std::size_t{7001}, std::size_t{6} << 20})
            for (const ZlibLevel level : {ZlibLevel::Best, ZlibLevel::Fastest}) {
                std::size_t at = 0;
                const std::string stream = compressZlibPieces(
                    [&](std::string& piece) {
                        // For the empty case the very first call already returns false.
                        if (at >= c.bytes.size())
                            return false;
                        piece = c.bytes.substr(at, pieceSize);
                        at += piece.size();
                        return true;
                    },
                    level);
                const bool best = level == ZlibLevel::Best;
                const auto where = [&] { return std::string(c.name) + " " + std::to_string(pieceSize) + (best ? " best" : " fastest"); };
                // 0x78 is deflate with a 32 KB window, and each second byte checked here makes a
                // valid header check with it.
                ASSERT_GE(stream.size(), 2u) << where();
                EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78) << where();
                // The header's level flag: best compression, or fastest
                EXPECT_EQ(static_cast<unsigned char>(stream[1]), best ? 0xDA : 0x01) << where();
                // zlib's own uncompress inflates the stream independently of the code under test;
                // inflateZlib must give the same bytes.
                EXPECT_TRUE(inflatedByZlib(stream, c.bytes.size()) == c.bytes) << where();
                EXPECT_TRUE(inflateZlib(stream) == c.bytes) << where();
                // The chunked stream may be at most 1% plus 32 bytes larger than one-shot
                // compression, so a 100000-byte reference allows 101032 bytes.
                if (best)
                    EXPECT_LE(stream.size(), zlibAtBestLevel(c.bytes).size() * 101 / 100 + 32) << where();
            }
        // The source gives all the bytes on the first call and returns false on the second,
        // because std::exchange returns the old false only once. compressZlib must equal this
        // single-piece stream byte for byte at the default level.
        EXPECT_TRUE(compressZlib(c.bytes) == compressZlibPieces([&, given = false](std::string& piece) mutable {
                        piece = c.bytes;
                        return !std::exchange(given, true);
                    }))
            << c.name;
    }
}

TEST(ZlibStream, AFailingSourceStopsTheCompression)
{
    // The fifth call throws after four 1 MiB pieces have been handed over. The exception must come
    // out of compressZlibPieces as a runtime_error.
    int pieces = 0;
    EXPECT_THROW(compressZlibPieces([&](std::string& piece) {
                     if (++pieces == 5)
                         throw std::runtime_error("источник отказал");
                     piece = randomBytes(std::size_t{1} << 20, static_cast<unsigned>(pieces));
                     return true;
                 }),
                 std::runtime_error);
}

TEST(ZlibStream, BrokenStreamsAreToldInRussian)
{
    const std::string good = compressZlib(std::string(5000, 'a') + "замок");
    std::string badCheck = good;
    // Only the checksum changes, so inflation runs to the end and then must fail on the check.
    badCheck.back() = static_cast<char>(badCheck.back() ^ 0x55);  // the Adler-32 trailer
    std::string badData = good;
    // Byte 2 is the first byte after the two-byte header, that is, the first block's header.
    badData[2] = static_cast<char>(0xFF);  // a reserved block type
    struct Case {
        const char* name;
        std::string stream;
        std::string message;
    };
    const Case cases[] = {
        {"not a stream", "not a found list", "это не сжатые данные (неверный заголовок)"},
        {"cut short", good.substr(0, good.size() / 2), "данные обрываются"},
        {"checksum", badCheck, "контрольная сумма не сходится, данные повреждены"},
        {"broken block", badData, "сжатые данные повреждены (invalid block type)"},
    };
    for (const Case& c : cases) {
        try {
            inflateZlib(c.stream);
            // Reaching this line means nothing was thrown. A different exception type escapes the
            // catch and fails the test.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ZlibError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }
}
