/*
 * Tests the found-list file, a table image of records with check, omograph, index, phrase and
 * count fields. writeTableImage writes it, and readTableImage reads it back whole, or
 * TableImageParser takes it fed in pieces. saveFoundList stores it zlib-compressed and
 * loadFoundList reads it back. The helpers below build images by hand, so the byte layout is
 * pinned apart from the writer. The tests check that every way of reading gives the same records
 * or the same error, that broken or oversized headers are refused with a position, that a failed
 * save keeps the old file, and that the Balabolka import reads both encodings.
 */
#include "Error.h"
#include "document/FileBytes.h"
#include "review/BalabolkaImport.h"
#include "review/FoundListFile.h"
#include "review/ProcessedRecords.h"
#include "review/TableImageParser.h"
#include "text/Encodings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <functional>
#include <random>
#include <utility>
#include <unistd.h>
#include <zlib.h>

using namespace verbonik;

namespace {

// Four bytes, least significant first; the unsigned cast keeps negatives as two's complement, so
// le(-5) writes the bytes of 0xFFFFFFFB.
std::string le(std::int32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF);
    return bytes;
}

std::string definition(const std::string& name, int size, int type)
{
    // A field definition: the name's byte length, the name, then size, type and a trailing zero,
    // giving 16 + name bytes (21 for "check").
    return le(static_cast<int>(name.size())) + name + le(size) + le(type) + le(0);
}

std::string slot(const std::string& text, std::size_t width)
{
    // Pads with NULs to width + 1 bytes, so text may take at most width + 1 bytes; "замок" is 10
    // UTF-8 bytes, so slot("замок", 40) adds 31 NULs.
    return text + std::string(width + 1 - text.size(), '\0');
}

bool operator==(const FoundRecord& a, const FoundRecord& b)
{
    // Compares all five fields, optionals included, so an empty check or count only matches
    // another empty one.
    return a.check == b.check && a.omograph == b.omograph && a.index == b.index && a.phrase == b.phrase &&
           a.count == b.count;
}

// Reading the image fails with an error that holds `message`.
void expectRefused(std::string_view image, const std::string& message)
{
    try {
        readTableImage(image);
        // Reached only when reading did not throw.
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
}

} // namespace

TEST(FoundListFile, ImageIsPinnedByteForByte)
{
    // 8 bytes of marker and field count plus definitions of 21 + 24 + 21 + 22 + 21 bytes give a
    // 117-byte header.
    const std::string header = le(1) + le(5) + definition("check", 0, 5) + definition("omograph", 40, 1) +
                               definition("Index", 2, 1) + definition("phrase", 200, 1) + definition("count", 0, 3);
    // 1 + 2 + 41 + 3 + 201 + 4 + 8 = 260 bytes: three leading bytes, each text slot one byte wider
    // than its field, the count, then eight zeros.
    const std::string record = std::string("\x1F") + "\xFF\xFF" + slot("замок", 40) + slot("1", 2) +
                               slot("Старый зАмок.", 200) + le(3) + std::string(8, '\0');
    // The record block length sits at offset 121, its record starts at 125, and le(0) closes the
    // image.
    const std::string expected = header + le(2) + le(260) + record + le(0);
    ASSERT_EQ(record.size(), 260u);

    const std::vector<FoundRecord> records = {{true, "замок", "1", "Старый зАмок.", 3}};
    EXPECT_EQ(writeTableImage(records), expected);
    // With no records the image is 117 + le(2) + le(0) + end marker = 129 bytes.
    EXPECT_EQ(writeTableImage({}).size(), 129u);
    EXPECT_EQ(readTableImage(expected).size(), 1u);
    EXPECT_TRUE(readTableImage(expected)[0] == records[0]);

    // Empty fields: mask bits clear, slots ignored when read.
    const std::vector<FoundRecord> bare = {{std::nullopt, "мука", "0", "мука", std::nullopt}};
    const std::string image = writeTableImage(bare);
    // Offset 125 is the first byte of the only record, right after the 125-byte header and block
    // length.
    EXPECT_EQ(static_cast<unsigned char>(image[129 - 4]), 0x0E);
    EXPECT_TRUE(readTableImage(image)[0] == bare[0]);
}

TEST(FoundListFile, ManyRecordsRoundTripThroughTheFile)
{
    std::vector<FoundRecord> records;
    // Cycles through empty, true and false checks, an empty count on every fifth record, and both
    // homographs, so each mask combination gets written and read.
    for (int i = 0; i < 5000; ++i)
        records.push_back({i % 3 == 0 ? std::optional<bool>() : std::optional<bool>(i % 3 == 1),
                           i % 2 ? "замок" : "мука", std::to_string(i % 3), "фраза номер " + std::to_string(i),
                           i % 5 ? std::optional<int>(i) : std::nullopt});
    // A fixed name in the temp directory; the file is removed at the end of the test.
    const auto path = std::filesystem::temp_directory_path() / "verbonik_found_list.omo";
    // Progress is told as the work goes, never backwards, and ends at the whole.
    const auto recordProgress = [](std::vector<std::pair<std::size_t, std::size_t>>& calls) {
        // Captures the vector by reference, so saving and loading must outlive the save and load
        // calls.
        return [&calls](std::size_t done, std::size_t total) { calls.emplace_back(done, total); };
    };
    const auto checkProgress = [](const std::vector<std::pair<std::size_t, std::size_t>>& calls) {
        // ASSERT inside the lambda only leaves the lambda, not the test.
        ASSERT_GE(calls.size(), 2u);
        for (std::size_t i = 1; i < calls.size(); ++i)
            EXPECT_LE(calls[i - 1].first, calls[i].first);
        EXPECT_EQ(calls.back().first, calls.back().second);
    };
    std::vector<std::pair<std::size_t, std::size_t>> saving, loading;
    saveFoundList(path.string(), records, recordProgress(saving));
    const std::vector<FoundRecord> loaded = loadFoundList(path.string(), recordProgress(loading));
    ASSERT_EQ(loaded.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_TRUE(loaded[i] == records[i]) << i;
    checkProgress(saving);
    checkProgress(loading);
    EXPECT_EQ(saving.back().second, records.size());
    // Made and compressed a piece at a time, the file is the whole image's stream, and zlib
    // itself reads it back.
    const std::string image = writeTableImage(records);
    const std::string file = readFileBytes(path);
    EXPECT_TRUE(file == compressImage(image));
    // The buffer is exactly the image's size, so Z_OK from uncompress also shows the stream
    // inflates to no more than that.
    std::string inflated(image.size(), '\0');
    uLongf inflatedSize = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedSize,
                         reinterpret_cast<const Bytef*>(file.data()), static_cast<uLong>(file.size())),
              Z_OK);
    EXPECT_TRUE(inflated == image);
    std::filesystem::remove(path);
}

TEST(FoundListFile, ReadingPieceByPieceGivesWhatReadingWholeGives)
{
    // Every way to cut, spoil or split an image: the records, or the error, are the same
    // whether the image is read whole, fed in small random pieces, or loaded from its file.
    std::vector<FoundRecord> records;
    for (int i = 0; i < 7; ++i)
        records.push_back({i % 2 ? std::optional<bool>(true) : std::nullopt, "замок", "1",
                           "фраза " + std::to_string(i), i});
    // Seven records make 125 + 7 × 260 + 4 = 1949 bytes, so the cuts at 1949 and 1950 keep the
    // whole image, since substr clamps, and 389 cuts four bytes into the second record.
    const std::string good = writeTableImage(records);
    std::vector<std::string> images = {good, good + "лишнее"};
    for (std::size_t cut : std::initializer_list<std::size_t>{0, 3, 4, 50, 124, 128, 129, 130, 389, 1000, 1949, 1950, good.size() - 1})
        images.push_back(good.substr(0, cut));
    // Spoils the first marker, the field count, the first definition, both ends of the block
    // length, the first record byte and the end marker.
    for (std::size_t at : std::initializer_list<std::size_t>{0, 4, 8, 120, 121, 124, 125, good.size() - 4, good.size() - 1}) {
        std::string spoiled = good;
        spoiled[at] = static_cast<char>(spoiled[at] ^ 0x5A);
        images.push_back(spoiled);
    }
    const auto outcome = [](const std::function<std::vector<FoundRecord>()>& read) {
        try {
            std::string all;
            for (const FoundRecord& record : read())
                all += record.omograph + "|" + record.index + "|" + record.phrase + "|" +
                       std::to_string(record.count.value_or(-1)) + "|" + std::to_string(record.check.value_or(false)) + "\n";
            return all;
        } catch (const Error& error) {
            return std::string("error: ") + error.what();
        }
    };
    const auto path = std::filesystem::temp_directory_path() / "verbonik_pieces.omo";
    // Fixed seed, so the piece sizes from 1 to 300 bytes repeat on every run; one generator serves
    // all images.
    std::mt19937 random(7);
    for (std::size_t n = 0; n < images.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string& image = images[n];
        const std::string whole = outcome([&] { return readTableImage(image); });
        const std::string inPieces = outcome([&] {
            TableImageParser parser;
            for (std::size_t at = 0; at < image.size();) {
                const std::size_t piece = std::min<std::size_t>(image.size() - at, 1 + random() % 300);
                parser.feed(std::string_view(image).substr(at, piece));
                at += piece;
            }
            return parser.finish();
        });
        EXPECT_EQ(inPieces, whole);
        {
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before loadFoundList opens it.
            std::ofstream(path, std::ios::binary) << compressImage(image);
        }
        const std::string fromFile = outcome([&] { return loadFoundList(path.string()); });
        const std::string inflatedWhole = outcome([&] { return readTableImage(inflateImage(compressImage(image))); });
        // The file path is compared with inflating in memory, so its errors may differ in wording
        // from the whole-image read.
        EXPECT_EQ(fromFile, inflatedWhole);
    }
    std::filesystem::remove(path);
}

TEST(FoundListFile, BrokenFilesGiveAPositionedError)
{
    const std::string good = writeTableImage({{true, "замок", "1", "фраза", 3}});
    struct Case {
        std::string name;
        std::string image;
        std::string message;
    };
    std::string wrongMarker = good;
    // The first four bytes must be le(1); a 7 there is reported at position 0.
    wrongMarker[0] = 7;
    std::string wrongEnd = good;
    // Offset size − 4 is the start of the closing le(0).
    wrongEnd[good.size() - 4] = 9;
    const Case cases[] = {
        {"first marker", wrongMarker, "в позиции 0 (метка описания полей) найдено 7, ожидалось 1"},
        {"end marker", wrongEnd, "найдено 9, ожидалось 0"},
        {"short block", good.substr(0, 200), "обрывается"},
        {"empty", "", "обрывается"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.image, c.message);
    }
    EXPECT_THROW(inflateImage("not a zlib stream"), Error);
    const std::string stream = compressImage(good);
    EXPECT_THROW(inflateImage(stream.substr(0, stream.size() / 2)), Error);
    // A stream is checked as it would be read, without its records.
    EXPECT_NO_THROW(checkFoundListStream(stream));
    EXPECT_THROW(checkFoundListStream(stream.substr(0, stream.size() / 2)), Error);
    EXPECT_THROW(checkFoundListStream(compressImage(wrongEnd)), Error);
}

TEST(FoundListFile, RecordsHandedInPiecesMakeTheSameStreamUnlessTheyChange)
{
    std::vector<FoundRecord> records;
    for (int i = 0; i < 10000; ++i)
        records.push_back({i % 3 == 0, "замок", std::to_string(i % 3), "фраза " + std::to_string(i), i % 7});
    std::size_t pieces = 0;
    // Hands over the records in the half-open range [from, to) and returns true to say they are
    // unchanged.
    const RecordPieces inPieces = [&](std::size_t from, std::size_t to, const std::function<void(const FoundRecord&)>& take) {
        ++pieces;
        for (std::size_t i = from; i < to; ++i)
            take(records[i]);
        return true;
    };
    EXPECT_EQ(foundListStream(records.size(), inPieces), foundListStream(records));
    // Shows that 10000 records are asked for in more than one range.
    EXPECT_GT(pieces, 1u);
    const RecordPieces changing = [&](std::size_t from, std::size_t to, const std::function<void(const FoundRecord&)>& take) {
        // Answers false for any range not starting at 0, which foundListStream must turn into
        // RecordsChanged.
        return from == 0 && inPieces(from, to, take);
    };
    EXPECT_THROW(foundListStream(records.size(), changing), RecordsChanged);
}

TEST(FoundListFile, HostileImagesAreRefusedBeforeTheyCost)
{
    const std::string good = writeTableImage({{true, "замок", "1", "фраза", 3}});
    struct Case {
        std::string name;
        std::string image;
        std::string message;
    };
    const Case cases[] = {
        // 16 kB declaring no fields would be two million blank records.
        {"no fields", le(1) + le(0) + le(2) + le(16384) + std::string(16384, '\0') + le(0),
         "в позиции 4 (число полей) найдено 0, ожидалось не меньше 5"},
        {"four fields", le(1) + le(4), "найдено 4, ожидалось не меньше 5"},
        {"negative block", good.substr(0, 121) + le(-5), "в позиции 121 (длина блока записей) найдено -5"},
        {"block longer than the image", good.substr(0, 121) + le(1 << 30) + good.substr(125), "обрывается"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.image, c.message);
        // The same inside a stream: refused by its first bytes.
        try {
            inflateImage(compressImage(c.image));
            // The only case exempted from having to fail here.
            if (c.name != "block longer than the image")
                ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // Whatever fails, the error must be the image's own refusal, not the text inflating
            // gives.
            EXPECT_EQ(std::string(error.what()).find("ошибка распаковки"), std::string::npos) << error.what();
        }
    }

    // Compressed zeros fail at their first block, whatever they would inflate to.
    const std::string zeros = compressImage(std::string(std::size_t{16} << 20, '\0'));
    try {
        inflateImage(zeros);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("в позиции 0 (метка описания полей) найдено 0"), std::string::npos);
    }

    // A stream longer than its own header says stops where the image should end.
    try {
        // A megabyte of extra bytes after a valid image.
        inflateImage(compressImage(good + std::string(1 << 20, 'x')));
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("данных больше"), std::string::npos) << error.what();
    }
}

// A small file must not make the reader hold what its header declares: records smaller than
// the table's own, or more of them than the file's bytes can inflate to, are refused from the
// header, with its position, whether the file is read whole or piece by piece.
TEST(FoundListFile, FilesDeclaringMoreThanTheyCanHoldAreRefusedFromTheirHeader)
{
    // All text widths are 0, so each record is 1 + 2 + 1 + 1 + 1 + 4 + 8 = 18 bytes.
    const std::string zeroSized = le(1) + le(5) + definition("check", 0, 5) + definition("omograph", 0, 1) +
                                  definition("Index", 0, 1) + definition("phrase", 0, 1) + definition("count", 0, 3);
    const std::string standard = writeTableImage({}).substr(0, 121);  // up to the record marker
    std::mt19937 random(11);
    std::string noise(std::size_t{1} << 20, '\0');  // deflate cannot shrink it: the stream is over 1 MiB
    for (char& byte : noise)
        byte = static_cast<char>(random());
    struct Case {
        std::string name;
        std::string image;
        std::string message;
    };
    const Case cases[] = {
        // 18-byte records of zeros: a 1 MB file would be 59 million of them.
        {"zero-size fields", zeroSized + le(2) + le(18 * 59'000'000) + std::string(std::size_t{1} << 20, '\0'),
         "в позиции 8 (описание полей) найдено 18 байт на запись, ожидалось не меньше 260."},
        {"huge count", standard + le(260 * 8'000'000) + std::string(260 * 3, '\0'),
         "в позиции 121 (длина блока записей) найдено 2080000000, ожидалось не больше "},
        {"more than 1 GiB", standard + le(260 * 4'200'000) + noise,
         "в позиции 121 (длина блока записей) найдено 1092000000, ожидалось не больше 1073741695."},
    };
    // The process id keeps parallel runs from sharing the file.
    const auto path = std::filesystem::temp_directory_path() / ("verbonik_hostile_" + std::to_string(::getpid()) + ".omo");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stream = compressImage(c.image);
        {
            std::ofstream(path, std::ios::binary) << stream;
        }
        const std::function<void()> reads[] = {
            [&] { loadFoundList(path.string()); },
            [&] { inflateImage(stream); },
            [&] {
                // The parser is bounded by the compressed stream's size, then given the raw image,
                // so the header alone must trigger the refusal.
                TableImageParser parser(imageBytesAtMost(stream.size()));
                parser.feed(c.image);
            },
        };
        for (const auto& read : reads) {
            try {
                read();
                ADD_FAILURE() << "no error";
            } catch (const Error& error) {
                EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
                EXPECT_EQ(std::string(error.what()).find("ошибка распаковки"), std::string::npos) << error.what();
            }
        }
    }
    // Held whole, records smaller than the table's are refused all the same.
    expectRefused(cases[0].image, cases[0].message);
    std::filesystem::remove(path);
}

TEST(FoundListFile, FailedSaveKeepsThePreviousFile)
{
    const auto path = std::filesystem::temp_directory_path() / "verbonik_failed_save.omo";
    saveFoundList(path.string(), {{true, "замок", "1", "фраза", 3}});
    const auto before = std::filesystem::file_size(path);

    // A file size limit makes the write fail (as any user, root included).
    std::vector<FoundRecord> many;
    for (int i = 0; i < 20000; ++i)
        many.push_back({std::nullopt, "замок", "0", "фраза " + std::to_string(i * 7919 % 100003), i});
    rlimit saved{};
    // The current limit is saved so it can be put back once the save has failed.
    getrlimit(RLIMIT_FSIZE, &saved);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which would end the process; ignored, the write fails
    // with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(saveFoundList(path.string(), many), Error);
    // EXPECT_THROW does not leave the test, so the limit and handler are restored whether or not
    // the save threw.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // The earlier one-record file must be left as it was, both in size and in what it loads.
    EXPECT_EQ(std::filesystem::file_size(path), before);
    EXPECT_EQ(loadFoundList(path.string()).size(), 1u);
    std::filesystem::remove(path);
}

TEST(BalabolkaImport, SameRecordsFromWindows1251AndUtf8)
{
    // Mixed \r\n and \n line ends, spaces around '=', and a line without '=' must all parse the
    // same way from either encoding.
    const std::string text = "замок = Старый замок.\r\n  Мука=  мука и мУка\nбез знака\r\nатлас=Атлас мира";
    const auto ansi = parseBalabolkaList(utf8ToWindows1251(text));
    // The UTF-8 text is prefixed with a byte order mark, while the Windows-1251 bytes have none.
    const auto utf8 = parseBalabolkaList("\xEF\xBB\xBF" + text);
    ASSERT_EQ(ansi.size(), 4u);
    ASSERT_EQ(utf8.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(ansi[i] == utf8[i]) << i;
    EXPECT_EQ(utf8[0].omograph, "замок");
    EXPECT_EQ(utf8[0].phrase, "Старый замок.");
    EXPECT_EQ(utf8[1].omograph, "Мука");
    EXPECT_EQ(utf8[1].phrase, "мука и мУка");
    // A line without '=' gives an empty homograph.
    EXPECT_EQ(utf8[2].omograph, "");
    // Imported records get index "0".
    EXPECT_EQ(utf8[0].index, "0");

    // Processed: an empty homograph, and a phrase whose stress is already marked. A
    // capitalised homograph is found in the phrase in any letter case: one of its occurrences
    // is still unstressed, so the record stays.
    const StressedVariants variants({"замок=зАмок,замОк", "мука=мУка,мукА", "атлас=Атлас,атлАс"});
    EXPECT_FALSE(isProcessed(utf8[0], variants));
    EXPECT_FALSE(isProcessed(utf8[1], variants));
    EXPECT_TRUE(isProcessed(utf8[2], variants));
    // "Атлас мира" already holds the stressed variant "Атлас", so nothing is left to mark.
    EXPECT_TRUE(isProcessed(utf8[3], variants));
}
