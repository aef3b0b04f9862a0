#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace verbonik {

// What a file was when the program last read or wrote it: which file (device and inode), its
// size and modification time, and a hash of its bytes where that is cheap, so that a file
// touched or written again with the same bytes does not count as changed.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since 1970
    std::optional<std::uint64_t> contentHash;

    bool operator==(const FileStamp&) const = default;
};

// Files up to this size are hashed.
inline constexpr std::uint64_t MaxHashedFileSize = std::uint64_t{64} << 20;

// The stamp of the regular file at `path` now; nothing when there is none (missing, a folder,
// a device or a pipe) or it cannot be read.
std::optional<FileStamp> stampFile(const std::filesystem::path& path);

// Whether the file at `path` holds something else than the file `before` describes: false
// when it is the same file unchanged or holds the same bytes, and false when it is gone (there
// is nothing to lose then). `now` receives its stamp when there is one.
bool fileChangedSince(const FileStamp& before, const std::filesystem::path& path,
                      std::optional<FileStamp>* now = nullptr);

} // namespace verbonik
