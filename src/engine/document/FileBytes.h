#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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

// A regular file's bytes mapped for reading instead of copied (a book of megabytes is then
// neither cleared nor copied before it is read), with readFileBytes's checks and messages.
// The bytes stay valid while the object lives. A file cut shorter by another program while it
// is mapped raises SIGBUS when its lost end is read.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {data_, size_}; }
    // The memory of the first `bytes` goes back to the system (whole pages; read again from
    // the file should they be looked at).
    void release(std::size_t bytes);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace verbonik
