#include "document/FileBytes.h"

#include "Error.h"
#include "document/SystemError.h"
#include "text/LargeBuffer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verbonik {
namespace {

std::string cannotRead(const std::filesystem::path& path, const std::string& reason)
{
    return "Не удалось прочитать файл \"" + path.string() + "\": " + reason;
}

// Only a regular file within the size limit is read: a folder, a FIFO, a device or a socket
// could block or never end, and an oversized file is refused before its bytes cost anything.
void checkReadable(const std::filesystem::path& path, const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        throw Error("Файл \"" + path.string() + "\" не является обычным файлом.");
    if (static_cast<std::uintmax_t>(info.st_size) > MaxReadableFileSize)
        throw Error(cannotRead(path, "файл больше 1 ГБ"));
}

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string readFileBytes(const std::filesystem::path& path)
{
    // Looked at before it is opened: opening a FIFO would wait for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw Error(cannotRead(path, systemErrorText(errno)));
    checkReadable(path, info);
    // Never blocking, should the name have been given to a FIFO in the meantime.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw Error(cannotRead(path, systemErrorText(errno)));
    const OpenFile file(fd);
    if (::fstat(fd, &info) != 0)
        throw Error(cannotRead(path, systemErrorText(errno)));
    checkReadable(path, info);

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
        if (filled > MaxReadableFileSize)
            throw Error(cannotRead(path, "файл больше 1 ГБ"));
    }
}

} // namespace verbonik
