#include "document/FileBytes.h"

#include "Error.h"
#include "document/SystemError.h"
#include "text/LargeBuffer.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verbonik {
namespace {

std::string cannotRead(const std::filesystem::path& path, const std::string& reason)
{
    return "Не удалось прочитать файл \"" + path.string() + "\": " + reason;
}

std::string tooLarge(std::uintmax_t maxSize)
{
    if (maxSize % (std::uintmax_t{1} << 30) == 0)
        return "файл больше " + std::to_string(maxSize >> 30) + " ГБ";
    if (maxSize % (std::uintmax_t{1} << 20) == 0)
        return "файл больше " + std::to_string(maxSize >> 20) + " МБ";
    return "файл больше " + std::to_string(maxSize) + " байт";
}

// Only a regular file within the size limit is read: a folder, a FIFO, a device or a socket
// could block or never end, and an oversized file is refused before its bytes cost anything.
void checkReadable(const std::filesystem::path& path, const struct stat& info, std::uintmax_t maxSize)
{
    if (!S_ISREG(info.st_mode))
        throw Error("Файл \"" + path.string() + "\" не является обычным файлом.");
    if (static_cast<std::uintmax_t>(info.st_size) > maxSize)
        throw Error(cannotRead(path, tooLarge(maxSize)));
}

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(OpenFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

namespace {

// Opens `path` for reading after the checks a read makes; the descriptor and the file's size.
OpenFile openReadable(const std::filesystem::path& path, std::uintmax_t maxSize, struct stat& info)
{
    // Looked at before it is opened: opening a FIFO would wait for a writer.
    if (::stat(path.c_str(), &info) != 0)
        throw Error(cannotRead(path, systemErrorText(errno)));
    checkReadable(path, info, maxSize);
    // Never blocking, should the name have been given to a FIFO in the meantime.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw Error(cannotRead(path, systemErrorText(errno)));
    OpenFile file(fd);
    if (::fstat(fd, &info) != 0)
        throw Error(cannotRead(path, systemErrorText(errno)));
    checkReadable(path, info, maxSize);
    return file;
}

} // namespace

MappedFile::MappedFile(const std::filesystem::path& path)
{
    struct stat info {};
    const OpenFile file = openReadable(path, MaxReadableFileSize, info);
    size_ = static_cast<std::size_t>(info.st_size);
    if (size_ == 0)
        return;
    void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd(), 0);
    if (mapped == MAP_FAILED)
        throw Error(cannotRead(path, systemErrorText(errno)));
    data_ = static_cast<char*>(mapped);
}

MappedFile::~MappedFile()
{
    if (data_ != nullptr)
        ::munmap(data_, size_);
}

void MappedFile::release(std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t whole = std::min(bytes, size_) / page * page;
    if (data_ != nullptr && whole > 0)
        ::madvise(data_, whole, MADV_DONTNEED);
}

std::string readFileBytes(const std::filesystem::path& path)
{
    return readFileBytes(path, MaxReadableFileSize);
}

std::string readFileBytes(const std::filesystem::path& path, std::uintmax_t maxSize)
{
    maxSize = std::min(maxSize, MaxReadableFileSize);
    struct stat info {};
    const OpenFile file = openReadable(path, maxSize, info);
    const int fd = file.fd();

    // Read straight into the string, one byte more than the file has so its end is seen
    // without growing it.
    std::string bytes;
    reserveLarge(bytes, static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.capacity())
            bytes.reserve(bytes.capacity() * 2);
        bytes.resize(bytes.capacity());
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Error(cannotRead(path, systemErrorText(errno)));
        }
        if (n == 0) {
            bytes.resize(filled);
            return bytes;
        }
        filled += static_cast<std::size_t>(n);
        // A file that grows while it is read.
        if (filled > maxSize)
            throw Error(cannotRead(path, tooLarge(maxSize)));
    }
}

} // namespace verbonik
