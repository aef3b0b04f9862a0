#include "review/FoundListFile.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/ZlibStream.h"
#include "review/TableImageLayout.h"
#include "review/TableImageParser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace verbonik {
namespace {

void putInt(std::string& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((bits >> shift) & 0xFF);
}

// The markers and field definitions, up to the record block of `records` records.
std::string imageHeader(std::size_t records)
{
    std::string image;
    putInt(image, 1);
    putInt(image, static_cast<std::int32_t>(TableFields.size()));
    for (const auto& field : TableFields) {
        putInt(image, static_cast<std::int32_t>(field.name.size()));
        image += field.name;
        putInt(image, field.size);
        putInt(image, field.type);
        putInt(image, 0);
    }
    putInt(image, 2);
    putInt(image, static_cast<std::int32_t>(tableRecordSize() * records));
    return image;
}

void appendRecord(std::string& image, const FoundRecord& record)
{
    std::string slot(tableRecordSize(), '\0');
    unsigned char mask = 0;
    if (record.check) {
        mask |= 1;
        const char value = *record.check ? '\xFF' : '\0';
        slot[1] = slot[2] = value;
    }
    const std::string* texts[] = {&record.omograph, &record.index, &record.phrase};
    std::size_t offset = 3;
    for (int k = 0; k < 3; ++k) {
        const std::size_t width = static_cast<std::size_t>(TableFields[k + 1].size);
        const std::string value = cutToWidth(*texts[k], width);
        mask |= static_cast<unsigned char>(1 << (k + 1));
        std::memcpy(slot.data() + offset, value.data(), value.size());
        offset += width + 1;
    }
    if (record.count) {
        mask |= 1 << 4;
        std::string number;
        putInt(number, *record.count);
        slot.replace(offset, 4, number);
    }
    slot[0] = static_cast<char>(mask);
    image += slot;
}

// Records written into one piece of the image handed to the compressor.
constexpr std::size_t RecordsPerPiece = 4096;

} // namespace

std::string writeTableImage(const std::vector<FoundRecord>& records)
{
    std::string image = imageHeader(records.size());
    image.reserve(image.size() + tableRecordSize() * records.size() + 4);
    for (const auto& record : records)
        appendRecord(image, record);
    putInt(image, 0);
    return image;
}

std::vector<FoundRecord> readTableImage(std::string_view image)
{
    // An image held whole reads as one fed piece by piece: one that declares more than it
    // holds ends early.
    TableImageParser parser;
    parser.feed(image);
    return parser.finish();
}

std::string compressImage(std::string_view image, const WorkProgress& progress)
{
    return compressZlib(image, progress);
}

namespace {

// The inflation's own failures said as the file's, other errors as they are.
template <typename Work>
auto asFoundListFile(Work&& work)
{
    try {
        return work();
    } catch (const ZlibError& failure) {
        throw Error(std::string("Файл не является списком найденных омографов (ошибка распаковки: ") +
                    failure.what() + ").");
    }
}

// The first inflated bytes of a stream checked as the start of an image of at most `atMost`
// bytes: the image's own header says how long it is.
InflatedSizeCheck imageSizeCheck(std::size_t atMost)
{
    return [atMost](std::string_view start) { return imageSizeFromStart(start, atMost); };
}

} // namespace

std::string inflateImage(std::string_view stream, const WorkProgress& progress)
{
    // The image's own header says how long it is: a stream that inflates to more, or whose
    // first bytes are no image, is refused without inflating the rest.
    const std::size_t atMost = imageBytesAtMost(stream.size());
    return asFoundListFile([&] { return inflateZlib(stream, atMost, imageSizeCheck(atMost), progress); });
}

std::string foundListStream(const std::vector<FoundRecord>& records, const WorkProgress& progress, ZlibLevel level)
{
    return foundListStream(
        records.size(),
        [&records](std::size_t from, std::size_t to, const std::function<void(const FoundRecord&)>& take) {
            for (std::size_t i = from; i < to; ++i)
                take(records[i]);
            return true;
        },
        progress, level);
}

std::string foundListStream(std::size_t count, const RecordPieces& records, const WorkProgress& progress,
                            ZlibLevel level)
{
    std::string stream;
    writeFoundListStream(count, records, [&stream](std::string_view piece) { stream += piece; }, progress, level);
    return stream;
}

void writeFoundListStream(std::size_t count, const RecordPieces& records, const StreamSink& sink,
                          const WorkProgress& progress, ZlibLevel level)
{
    // The image goes to the compressor a few thousand records at a time and is never whole.
    std::size_t done = 0;
    bool headerGiven = false;
    bool endGiven = false;
    compressZlibPieces([&](std::string& piece) {
        piece.clear();
        if (!headerGiven) {
            piece = imageHeader(count);
            headerGiven = true;
            return true;
        }
        if (done < count) {
            const std::size_t end = std::min(count, done + RecordsPerPiece);
            if (!records(done, end, [&piece](const FoundRecord& record) { appendRecord(piece, record); }))
                throw RecordsChanged();
            done = end;
            if (progress)
                progress(done, count);
            return true;
        }
        if (endGiven)
            return false;
        putInt(piece, 0);
        endGiven = true;
        return true;
    }, sink, level);
}

void saveFoundList(const std::string& path, const std::vector<FoundRecord>& records, const WorkProgress& progress,
                   ZlibLevel level)
{
    writeFileAtomically(path, foundListStream(records, progress, level));
}

std::vector<FoundRecord> loadFoundList(const std::string& path, const WorkProgress& progress)
{
    return readFoundListStream(readFileBytes(path), progress);
}

namespace {

std::vector<FoundRecord> parseFoundListStream(std::string_view stream, const WorkProgress& progress, bool keepRecords)
{
    // Records are read from the inflated bytes as they come; the image is never whole.
    const std::size_t atMost = imageBytesAtMost(stream.size());
    TableImageParser parser(atMost, keepRecords);
    asFoundListFile([&] {
        inflateZlibInto(stream, [&parser](std::string_view block) { parser.feed(block); }, atMost,
                        imageSizeCheck(atMost), progress);
        return 0;
    });
    return parser.finish();
}

} // namespace

void checkFoundListStream(std::string_view stream, const WorkProgress& progress)
{
    parseFoundListStream(stream, progress, false);
}

std::vector<FoundRecord> readFoundListStream(std::string_view stream, const WorkProgress& progress)
{
    return parseFoundListStream(stream, progress, true);
}

} // namespace verbonik
