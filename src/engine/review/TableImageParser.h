#pragma once

#include "homographs/FoundTable.h"
#include "review/TableImageLayout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// Once enough of an image's first bytes are at hand, how long the whole image is (nothing
// while they are too few); throws Error when they are no image of the found table, or when
// they declare more than `imageAtMost` bytes (when known, not 0).
std::optional<std::size_t> imageSizeFromStart(std::string_view start, std::size_t imageAtMost = 0);

// The most bytes a zlib stream of `streamSize` bytes can inflate to as a found table's image:
// deflate packs at most about 1032 bytes into one, and no image is longer than 1 GiB.
std::size_t imageBytesAtMost(std::size_t streamSize);

// Reads a found table's image from its bytes as they come, so the whole image is never held:
// records are taken from each piece as soon as they are complete. Errors name the byte
// position, the value found and the value expected, as for the image read whole.
class TableImageParser {
public:
    // `bytesAtMost`, when known (not 0), is the most bytes the image can have (see
    // imageBytesAtMost): a header that declares more is refused, and room for the records is
    // made at once.
    // Without `keepRecords` the image is only checked: finish() gives no records.
    explicit TableImageParser(std::size_t bytesAtMost = 0, bool keepRecords = true)
        : bytesAtMost_(bytesAtMost), keepRecords_(keepRecords)
    {
    }

    // The next bytes of the image.
    void feed(std::string_view bytes);
    // The records, once every byte has been fed; throws Error when the image ended early or
    // its end marker is wrong.
    std::vector<FoundRecord> finish();

private:
    void readRecord(std::string_view slot);

    std::size_t bytesAtMost_ = 0;
    bool keepRecords_ = true;
    std::string head_;                  // the bytes before the record block, until it is known
    std::optional<ImageLayout> layout_;
    std::size_t blockFed_ = 0;          // bytes of the record block seen so far
    std::string partialRecord_;         // a record split between two pieces
    std::string tail_;                  // the end marker's bytes after the record block
    std::vector<FoundRecord> records_;
};

} // namespace verbonik
