#pragma once

#include "homographs/FoundTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace verbonik {

// The fields of the found table's image, as its writer defines them.
enum TypeCode : std::int32_t { StringType = 1, IntegerType = 3, BooleanType = 5 };

struct FieldDefinition {
    std::string name;
    std::int32_t size;
    std::int32_t type;
};

inline const std::array<FieldDefinition, 5> TableFields = {{
    {"check", 0, BooleanType},
    {"omograph", static_cast<std::int32_t>(OmographWidth), StringType},
    {"Index", static_cast<std::int32_t>(IndexWidth), StringType},
    {"phrase", static_cast<std::int32_t>(PhraseWidth), StringType},
    {"count", 0, IntegerType},
}};

// Bytes at the end of every record that the image's readers skip.
inline constexpr std::size_t BookkeepingBytes = 8;

// The bytes a field's value takes in a record.
inline std::size_t slotWidth(const FieldDefinition& field)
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

// The bytes of the presence mask in front of a record's values.
inline std::size_t maskBytes(std::size_t fields)
{
    return (fields + 7) / 8;
}

// The bytes of one record with the five fields above: 260.
inline std::size_t tableRecordSize()
{
    std::size_t size = maskBytes(TableFields.size()) + BookkeepingBytes;
    for (const auto& field : TableFields)
        size += slotWidth(field);
    return size;
}

// What an image's header says: its field definitions, the size of a record, and where the
// record block starts and how long it is.
struct ImageLayout {
    std::vector<FieldDefinition> fields;
    std::size_t recordSize = 0;
    std::size_t blockLength = 0;
    std::size_t blockStart = 0;
};

} // namespace verbonik
