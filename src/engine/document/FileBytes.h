#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace verbonik {

// Largest file the program reads whole.
inline constexpr std::uintmax_t MaxReadableFileSize = std::uintmax_t{1} << 30;

// The whole file as bytes. Throws Error with a message for the user when the file cannot
// be read: also, before anything is read, when it is no regular file (a folder, a FIFO, a
// device, a socket) or is larger than MaxReadableFileSize.
std::string readFileBytes(const std::filesystem::path& path);
// The same with a smaller bound, for files that are never large (a side file holding a path,
// a small info file): a larger one is refused before it is read.
std::string readFileBytes(const std::filesystem::path& path, std::uintmax_t maxSize);

} // namespace verbonik
