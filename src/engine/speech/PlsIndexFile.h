#pragma once

#include "speech/PLSIndex.h"
#include "text/Lines.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace verbonik {

// The index file's name, resolved against the current folder.
inline constexpr const char* IndexFileName = "IndexPLS.index";

// Every line of the index followed by a line feed, as one zlib stream at the best level.
std::string indexFileBytes(const PLSIndex& index);
// The lines of an index file's bytes (split at CR, LF and CR LF). Throws Error naming
// `path` when the bytes are not a whole zlib stream.
Lines indexFileLines(std::string_view bytes, const std::filesystem::path& path);

// Writes the index file through a temporary file; throws Error.
void saveIndexFile(const std::filesystem::path& path, const PLSIndex& index);
// Reads the lines of an index file; throws Error.
Lines loadIndexFile(const std::filesystem::path& path);

} // namespace verbonik
