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
// while they are too few); throws Error when they are no image of the found table.
std::optional<std::size_t> imageSizeFromStart(std::string_view start);

// Reads a found table's image from its bytes as they come, so the whole image is never held:
// records are taken from each piece as soon as they are complete. Errors name the byte
// position, the value found and the value expected, as for the image read whole.
class TableImageParser {
public:
    // `bytesAtMost`, when known, bounds how long the image can be (a compressed stream can
    // inflate to at most about 1032 times its size), so room for its records is made at once.
    explicit TableImageParser(std::size_t bytesAtMost = 0) : bytesAtMost_(bytesAtMost) {}

    // The next bytes of the image.
    void feed(std::string_view bytes);
    // The records, once every byte has been fed; throws Error when the image ended early or
    // its end marker is wrong.
    std::vector<FoundRecord> finish();

private:
    void readRecord(std::string_view slot);

    std::size_t bytesAtMost_ = 0;
    std::string head_;                  // the bytes before the record block, until it is known
    std::optional<ImageLayout> layout_;
    std::size_t blockFed_ = 0;          // bytes of the record block seen so far
    std::string partialRecord_;         // a record split between two pieces
    std::string tail_;                  // the end marker's bytes after the record block
    std::vector<FoundRecord> records_;
};

} // namespace verbonik
