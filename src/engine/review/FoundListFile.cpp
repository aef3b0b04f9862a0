#include "review/FoundListFile.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/ZlibStream.h"


#include <array>
#include <cstdint>
#include <cstring>

namespace verbonik {
namespace {

enum TypeCode : std::int32_t { StringType = 1, IntegerType = 3, BooleanType = 5 };

struct FieldDefinition {
    std::string name;
    std::int32_t size;
    std::int32_t type;
};

const std::array<FieldDefinition, 5> TableFields = {{
    {"check", 0, BooleanType},
    {"omograph", static_cast<std::int32_t>(OmographWidth), StringType},
    {"Index", static_cast<std::int32_t>(IndexWidth), StringType},
    {"phrase", static_cast<std::int32_t>(PhraseWidth), StringType},
    {"count", 0, IntegerType},
}};

constexpr std::size_t BookkeepingBytes = 8;

std::size_t slotWidth(const FieldDefinition& field)
{
    switch (field.type) {
    case StringType:
        return static_cast<std::size_t>(field.size) + 1;
    case BooleanType:
        return 2;
    default:
        return 4;
    }
}

std::size_t maskBytes(std::size_t fields)
{
    return (fields + 7) / 8;
}

void putInt(std::string& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((bits >> shift) & 0xFF);
}

// Reads the image front to back and says where it went wrong.
// Thrown instead of the "обрывается" error while only the start of an image is at hand.
struct ImageTooShort {};

class ImageReader {
public:
    explicit ImageReader(std::string_view image, bool partial = false) : image_(image), partial_(partial) {}

    std::size_t position() const { return at_; }

    std::int32_t readInt(const char* what)
    {
        need(4, what);
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(image_[at_ + i])) << (8 * i);
        at_ += 4;
        return static_cast<std::int32_t>(bits);
    }

    void expect(std::int32_t expected, const char* what)
    {
        const std::size_t where = at_;
        const std::int32_t found = readInt(what);
        if (found != expected)
            throw Error("Неверный формат списка найденных омографов: в позиции " + std::to_string(where) + " (" +
                        what + ") найдено " + std::to_string(found) + ", ожидалось " + std::to_string(expected) + ".");
    }

    std::string_view readBytes(std::size_t count, const char* what)
    {
        need(count, what);
        const std::string_view bytes = image_.substr(at_, count);
        at_ += count;
        return bytes;
    }

private:
    void need(std::size_t count, const char* what)
    {
        if (image_.size() - at_ < count && partial_)
            throw ImageTooShort{};
        if (image_.size() - at_ < count)
            throw Error("Список найденных омографов обрывается: в позиции " + std::to_string(at_) + " (" + what +
                        ") нужно " + std::to_string(count) + " байт, осталось " +
                        std::to_string(image_.size() - at_) + ".");
    }

    std::string_view image_;
    bool partial_ = false;
    std::size_t at_ = 0;
};

// The field definitions and the record block's length, read and checked before anything is
// allocated for the records.
struct ImageLayout {
    std::vector<FieldDefinition> fields;
    std::size_t recordSize = 0;
    std::size_t blockLength = 0;
    std::size_t blockStart = 0;
};

ImageLayout readLayout(ImageReader& reader)
{
    reader.expect(1, "метка описания полей");
    const std::int32_t count = reader.readInt("число полей");
    if (count < static_cast<std::int32_t>(TableFields.size()) || count > 1000)
        throw Error("Неверный формат списка найденных омографов: в позиции 4 (число полей) найдено " +
                    std::to_string(count) + ", ожидалось не меньше " + std::to_string(TableFields.size()) + ".");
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
    reader.expect(2, "метка записей");
    const std::size_t lengthAt = reader.position();
    const std::int32_t blockLength = reader.readInt("длина блока записей");
    if (blockLength < 0)
        throw Error("Неверный формат списка найденных омографов: в позиции " + std::to_string(lengthAt) +
                    " (длина блока записей) найдено " + std::to_string(blockLength) + ".");
    layout.recordSize = maskBytes(layout.fields.size()) + BookkeepingBytes;
    for (const auto& field : layout.fields)
        layout.recordSize += slotWidth(field);
    layout.blockLength = static_cast<std::size_t>(blockLength);
    layout.blockStart = reader.position();
    return layout;
}

std::string zeroEnded(std::string_view slot)
{
    return std::string(slot.substr(0, slot.find('\0')));
}

} // namespace

std::string writeTableImage(const std::vector<FoundRecord>& records)
{
    std::size_t recordSize = maskBytes(TableFields.size()) + BookkeepingBytes;
    for (const auto& field : TableFields)
        recordSize += slotWidth(field);

    std::string image;
    image.reserve(129 + recordSize * records.size());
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
    putInt(image, static_cast<std::int32_t>(recordSize * records.size()));
    for (const auto& record : records) {
        std::string slot(recordSize, '\0');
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
    putInt(image, 0);
    return image;
}

std::vector<FoundRecord> readTableImage(std::string_view image)
{
    ImageReader reader(image);
    const ImageLayout layout = readLayout(reader);
    const std::vector<FieldDefinition>& fields = layout.fields;
    const std::size_t recordSize = layout.recordSize;
    const std::string_view block = reader.readBytes(layout.blockLength, "блок записей");
    reader.expect(0, "метка конца");

    std::vector<FoundRecord> records;
    records.reserve(block.size() / recordSize);
    for (std::size_t start = 0; start + recordSize <= block.size(); start += recordSize) {
        const std::string_view slot = block.substr(start, recordSize);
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
        records.push_back(std::move(record));
    }
    return records;
}

std::string compressImage(std::string_view image, const WorkProgress& progress)
{
    return compressZlib(image, progress);
}

std::optional<std::size_t> imageSizeFromStart(std::string_view start)
{
    ImageReader reader(start, true);
    try {
        const ImageLayout layout = readLayout(reader);
        return layout.blockStart + layout.blockLength + 4;
    } catch (const ImageTooShort&) {
        return std::nullopt;
    }
}

std::string inflateImage(std::string_view stream, const WorkProgress& progress)
{
    try {
        // The image's own header says how long it is: a stream that inflates to more, or
        // whose first bytes are no image, is refused without inflating the rest.
        return inflateZlib(stream, MaxInflatedBytes, imageSizeFromStart, progress);
    } catch (const ZlibError& failure) {
        throw Error(std::string("Файл не является списком найденных омографов (ошибка распаковки: ") +
                    failure.what() + ").");
    }
}

void saveFoundList(const std::string& path, const std::vector<FoundRecord>& records, const WorkProgress& progress)
{
    writeFileAtomically(path, compressImage(writeTableImage(records), progress));
}

std::vector<FoundRecord> loadFoundList(const std::string& path, const WorkProgress& progress)
{
    return readTableImage(inflateImage(readFileBytes(path), progress));
}

} // namespace verbonik
