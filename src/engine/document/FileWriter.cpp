#include "document/FileWriter.h"

#include "Error.h"
#include "document/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace verbonik {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannotWrite(const fs::path& path, int error)
{
    throw Error("Не удалось записать файл \"" + path.string() + "\": " + systemErrorText(error));
}

// The file a path finally names, following symbolic links (also a dangling one, whose
// target is then created).
fs::path resolvedTarget(const fs::path& path)
{
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(target, error))
            return target;
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// Writes everything to `fd`; false with errno set on failure.
bool writeAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void writeInPlace(const fs::path& target, std::string_view bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        cannotWrite(target, errno);
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int failure = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok)
        cannotWrite(target, failure);
    if (!closed)
        cannotWrite(target, errno);
}

} // namespace

void writeFileAtomically(const fs::path& path, std::string_view bytes)
{
    const fs::path target = resolvedTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        cannotWrite(target, EISDIR);
    // Another name of the same file would keep the old text after a rename.
    if (exists && existing.st_nlink > 1) {
        writeInPlace(target, bytes);
        return;
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string hidden = target.filename().string();
    hidden.insert(hidden.begin(), '.');
    hidden += ".XXXXXX";
    std::string temporary = (folder / hidden).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        // A writable file in a folder where files cannot be created is written directly.
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            writeInPlace(target, bytes);
            return;
        }
        cannotWrite(target, errno);
    }
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        cannotWrite(target, error);
    };
    if (!writeAll(fd, bytes))
        fail(errno);
    if (exists) {
        // The file keeps its rights, and its owner and group where this process may set them.
        ::fchmod(fd, existing.st_mode & 07777);
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
            ::fchmod(fd, existing.st_mode & 0777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::fsync(fd) != 0)
        fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        cannotWrite(target, error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        cannotWrite(target, error);
    }
}

} // namespace verbonik
