#pragma once

#include "speech/PLSIndex.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace verbonik {

// The index file's name, resolved against the current folder.
inline constexpr const char* IndexFileName = "IndexPLS.index";

// Every line of the index followed by a line feed, as one zlib stream at the best level.
std::string indexFileBytes(const PLSIndex& index);

// The most memory a loaded index may take: a quarter of the machine's.
std::size_t indexMemoryLimit();

// The index an index file's bytes hold (lines split at CR, LF and CR LF). Throws Error naming
// `path` when the bytes are not a whole zlib stream, or when its lines would take more than
// `memoryLimit` bytes: that is told while inflating, before the lines are made.
PLSIndex indexFromFileBytes(std::string_view bytes, const std::filesystem::path& path,
                            std::size_t memoryLimit = indexMemoryLimit());

// Writes the index file through a temporary file; throws Error.
void saveIndexFile(const std::filesystem::path& path, const PLSIndex& index);
// Reads an index file; throws Error.
PLSIndex loadIndexFile(const std::filesystem::path& path);

} // namespace verbonik
