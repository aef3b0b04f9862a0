#include "review/TableImageParser.h"

#include "Error.h"
#include "document/ZlibStream.h"

#include <algorithm>
#include <cstdint>

namespace verbonik {
namespace {

// Thrown instead of the "обрывается" error while only the start of an image is at hand.
struct ImageTooShort {};

// Reads a piece of the image front to back and says where it went wrong; positions count
// from the image's start, `base` being where the piece begins.
class ImageReader {
public:
    ImageReader(std::string_view piece, bool partial, std::size_t base = 0)
        : piece_(piece), partial_(partial), base_(base)
    {
    }

    std::size_t position() const { return base_ + at_; }

    std::int32_t readInt(const char* what)
    {
        need(4, what);
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(piece_[at_ + i])) << (8 * i);
        at_ += 4;
        return static_cast<std::int32_t>(bits);
    }

    void expect(std::int32_t expected, const char* what)
    {
        const std::size_t where = position();
        const std::int32_t found = readInt(what);
        if (found != expected)
            throw Error("Неверный формат списка найденных омографов: в позиции " + std::to_string(where) + " (" +
                        what + ") найдено " + std::to_string(found) + ", ожидалось " + std::to_string(expected) + ".");
    }

    std::string_view readBytes(std::size_t count, const char* what)
    {
        need(count, what);
        const std::string_view bytes = piece_.substr(at_, count);
        at_ += count;
        return bytes;
    }

    // The error of an image that ends `left` bytes after this position, where `count` were needed.
    [[noreturn]] void endsEarly(std::size_t count, std::size_t left, const char* what) const
    {
        throw Error("Список найденных омографов обрывается: в позиции " + std::to_string(position()) + " (" + what +
                    ") нужно " + std::to_string(count) + " байт, осталось " + std::to_string(left) + ".");
    }

private:
    void need(std::size_t count, const char* what)
    {
        if (piece_.size() - at_ >= count)
            return;
        if (partial_)
            throw ImageTooShort{};
        endsEarly(count, piece_.size() - at_, what);
    }

    std::string_view piece_;
    bool partial_ = false;
    std::size_t base_ = 0;
    std::size_t at_ = 0;
};

[[noreturn]] void refuse(std::size_t position, const char* what, const std::string& found, const std::string& expected)
{
    throw Error("Неверный формат списка найденных омографов: в позиции " + std::to_string(position) + " (" + what +
                ") найдено " + found + ", ожидалось " + expected + ".");
}

// The field definitions and the record block's length, read and checked before anything is
// allocated for the records: a record takes at least what the table's own fields take, and
// the block is no longer than the image can be (`imageAtMost`, when known).
ImageLayout readLayout(ImageReader& reader, std::size_t imageAtMost)
{
    reader.expect(1, "метка описания полей");
    const std::int32_t count = reader.readInt("число полей");
    if (count < static_cast<std::int32_t>(TableFields.size()) || count > 1000)
        refuse(4, "число полей", std::to_string(count), "не меньше " + std::to_string(TableFields.size()));
    const std::size_t definitionsAt = reader.position();
    ImageLayout layout;
    for (std::int32_t f = 0; f < count; ++f) {
        const std::int32_t nameLength = reader.readInt("длина имени поля");
        if (nameLength < 0 || nameLength > 255)
            throw Error("Неверный формат списка найденных омографов: в позиции " + std::to_string(reader.position() - 4) +
                        " (длина имени поля) найдено " + std::to_string(nameLength) + ".");
        FieldDefinition field;
        field.name = std::string(reader.readBytes(static_cast<std::size_t>(nameLength), "имя поля"));
        field.size = reader.readInt("размер поля");
        field.type = reader.readInt("тип поля");
        reader.readInt("признак обязательности");
        if ((field.type != StringType && field.type != IntegerType && field.type != BooleanType) ||
            (field.type == StringType && (field.size < 0 || field.size > 65535)))
            throw Error("Неверный формат списка найденных омографов: поле \"" + field.name + "\" неизвестного типа " +
                        std::to_string(field.type) + ".");
        layout.fields.push_back(field);
    }
    layout.recordSize = maskBytes(layout.fields.size()) + BookkeepingBytes;
    for (const auto& field : layout.fields)
        layout.recordSize += slotWidth(field);
    // Records smaller than the table's own would let a small file declare millions of them.
    if (layout.recordSize < tableRecordSize())
        refuse(definitionsAt, "описание полей", std::to_string(layout.recordSize) + " байт на запись",
               "не меньше " + std::to_string(tableRecordSize()));
    reader.expect(2, "метка записей");
    const std::size_t lengthAt = reader.position();
    const std::int32_t blockLength = reader.readInt("длина блока записей");
    if (blockLength < 0)
        throw Error("Неверный формат списка найденных омографов: в позиции " + std::to_string(lengthAt) +
                    " (длина блока записей) найдено " + std::to_string(blockLength) + ".");
    layout.blockLength = static_cast<std::size_t>(blockLength);
    layout.blockStart = reader.position();
    // The block and the end marker after it.
    const std::size_t blockAtMost = imageAtMost > layout.blockStart + 4 ? imageAtMost - layout.blockStart - 4 : 0;
    if (imageAtMost > 0 && layout.blockLength > blockAtMost)
        refuse(lengthAt, "длина блока записей", std::to_string(blockLength), "не больше " + std::to_string(blockAtMost));
    return layout;
}

std::string zeroEnded(std::string_view slot)
{
    return std::string(slot.substr(0, slot.find('\0')));
}

} // namespace

std::size_t imageBytesAtMost(std::size_t streamSize)
{
    constexpr std::size_t DeflateMostRatio = 1032;
    return streamSize >= MaxInflatedBytes / DeflateMostRatio ? MaxInflatedBytes : streamSize * DeflateMostRatio;
}

std::optional<std::size_t> imageSizeFromStart(std::string_view start, std::size_t imageAtMost)
{
    ImageReader reader(start, true);
    try {
        const ImageLayout layout = readLayout(reader, imageAtMost);
        return layout.blockStart + layout.blockLength + 4;
    } catch (const ImageTooShort&) {
        return std::nullopt;
    }
}

void TableImageParser::feed(std::string_view bytes)
{
    if (!layout_) {
        head_.append(bytes);
        ImageReader reader(head_, true);
        try {
            layout_ = readLayout(reader, bytesAtMost_);
        } catch (const ImageTooShort&) {
            return;
        }
        bytes = std::string_view(head_).substr(layout_->blockStart);
        // Room for every record the block declares when the image is known to hold them;
        // otherwise the room grows with the records that really come.
        constexpr std::size_t RecordsReservedBlindly = 4096;
        std::size_t records = layout_->blockLength / layout_->recordSize;
        records = std::min(records, bytesAtMost_ > 0 ? bytesAtMost_ / layout_->recordSize : RecordsReservedBlindly);
        if (keepRecords_)
            records_.reserve(records);
    }
    const std::size_t recordSize = layout_->recordSize;
    // The record block's bytes in this piece, whole records taken where they stand.
    const std::size_t inBlock = std::min(bytes.size(), layout_->blockLength - blockFed_);
    std::string_view block = bytes.substr(0, inBlock);
    blockFed_ += inBlock;
    if (!partialRecord_.empty()) {
        const std::size_t missing = std::min(recordSize - partialRecord_.size(), block.size());
        partialRecord_.append(block.substr(0, missing));
        block.remove_prefix(missing);
        if (partialRecord_.size() == recordSize) {
            readRecord(partialRecord_);
            partialRecord_.clear();
        }
    }
    for (; block.size() >= recordSize; block.remove_prefix(recordSize))
        readRecord(block.substr(0, recordSize));
    partialRecord_.append(block);
    // Only the end marker after the block is read; what may follow it is not kept.
    const std::string_view after = bytes.substr(inBlock);
    tail_.append(after.substr(0, std::min(after.size(), 4 - std::min<std::size_t>(tail_.size(), 4))));
    if (!head_.empty() && layout_)
        head_ = std::string();  // `bytes` pointed into it and is read
}

std::vector<FoundRecord> TableImageParser::finish()
{
    if (!layout_) {
        // Too short for its header: read it whole for the error that says where it ends.
        ImageReader reader(head_, false);
        readLayout(reader, bytesAtMost_);
    }
    if (blockFed_ < layout_->blockLength) {
        const ImageReader reader({}, false, layout_->blockStart);
        reader.endsEarly(layout_->blockLength, blockFed_, "блок записей");
    }
    // A block not made of whole records ends with bytes no record takes.
    ImageReader reader(tail_, false, layout_->blockStart + layout_->blockLength);
    reader.expect(0, "метка конца");
    return std::move(records_);
}

void TableImageParser::readRecord(std::string_view slot)
{
    if (!keepRecords_)
        return;
    const std::vector<FieldDefinition>& fields = layout_->fields;
    FoundRecord record;
    std::size_t offset = maskBytes(fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const FieldDefinition& field = fields[k];
        const std::string_view value = slot.substr(offset, slotWidth(field));
        offset += slotWidth(field);
        const bool present = (static_cast<unsigned char>(slot[k / 8]) >> (k % 8)) & 1;
        if (!present)
            continue;
        if (field.name == "check" && field.type == BooleanType)
            record.check = value[0] != 0 || value[1] != 0;
        else if (field.name == "count" && field.type == IntegerType)
            record.count = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(static_cast<unsigned char>(value[0])) |
                static_cast<std::uint32_t>(static_cast<unsigned char>(value[1])) << 8 |
                static_cast<std::uint32_t>(static_cast<unsigned char>(value[2])) << 16 |
                static_cast<std::uint32_t>(static_cast<unsigned char>(value[3])) << 24);
        else if (field.name == "omograph" && field.type == StringType)
            record.omograph = zeroEnded(value);
        else if (field.name == "Index" && field.type == StringType)
            record.index = zeroEnded(value);
        else if (field.name == "phrase" && field.type == StringType)
            record.phrase = zeroEnded(value);
    }
    records_.push_back(std::move(record));
}

} // namespace verbonik
