#pragma once

#include "document/ZlibStream.h"
#include "homographs/FoundTable.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// The image of the found table: markers, the five field definitions, the record block of
// 260-byte records (presence mask, 16-bit Boolean, zero-ended text slots, little-endian
// integer, 8 bookkeeping bytes), the end marker. 129 + 260 × N bytes for N records.
std::string writeTableImage(const std::vector<FoundRecord>& records);

// Reads an image back. Throws Error naming the byte position, the value found and the value
// expected when a marker or a length is wrong, or when the image ends early.
std::vector<FoundRecord> readTableImage(std::string_view image);

// zlib stream (RFC 1950) at the best compression level, and back.
std::string compressImage(std::string_view image, const WorkProgress& progress = {});
std::string inflateImage(std::string_view stream, const WorkProgress& progress = {});

// The whole found-list file: compress + write (through a temporary file renamed into place),
// and read + inflate + parse. Both throw Error with a message for the user. `progress` hears
// how far the compression or the inflation has come, most of the work either way.
void saveFoundList(const std::string& path, const std::vector<FoundRecord>& records,
                   const WorkProgress& progress = {}, ZlibLevel level = ZlibLevel::Best);
std::vector<FoundRecord> loadFoundList(const std::string& path, const WorkProgress& progress = {});
// The bytes of that file, the image made and compressed piece by piece.
std::string foundListStream(const std::vector<FoundRecord>& records, const WorkProgress& progress = {},
                            ZlibLevel level = ZlibLevel::Best);
// The same for `count` records handed over in pieces: `records(from, to, take)` gives each
// record of [from, to) to `take`, or returns false when they are no longer the records the
// stream began with, which ends the stream with RecordsChanged.
using RecordPieces = std::function<bool(std::size_t from, std::size_t to,
                                        const std::function<void(const FoundRecord&)>& take)>;
struct RecordsChanged : std::runtime_error {
    RecordsChanged() : std::runtime_error("the records changed while they were written") {}
};
std::string foundListStream(std::size_t count, const RecordPieces& records, const WorkProgress& progress = {},
                            ZlibLevel level = ZlibLevel::Best);
// The same stream handed to `sink` as it is made, never whole.
void writeFoundListStream(std::size_t count, const RecordPieces& records, const StreamSink& sink,
                          const WorkProgress& progress = {}, ZlibLevel level = ZlibLevel::Best);
// The records of a found-list file's bytes, inflated and read piece by piece.
std::vector<FoundRecord> readFoundListStream(std::string_view stream, const WorkProgress& progress = {});
// Throws the Error readFoundListStream would, and makes no records: whether the table would load.
void checkFoundListStream(std::string_view stream, const WorkProgress& progress = {});

} // namespace verbonik
