#include "document/FileWriter.h"

#include "Error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace verbonik {
namespace {

std::string cannotWrite(const std::filesystem::path& path, const char* reason)
{
    return "Не удалось записать файл \"" + path.string() + "\": " + reason;
}

} // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string hidden = path.filename().string();
    hidden.insert(hidden.begin(), '.');
    hidden += ".XXXXXX";
    std::string temporary = (folder / hidden).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        throw Error(cannotWrite(path, std::strerror(errno)));
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int failure = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            throw Error(cannotWrite(path, std::strerror(failure)));
        }
        written += static_cast<std::size_t>(n);
    }
    // The new file gets the usual permissions of a file the user creates.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool synced = ::fsync(fd) == 0;
    int failure = errno;
    const bool closed = ::close(fd) == 0;
    if (synced && !closed)
        failure = errno;
    if (!synced || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (synced && closed)
            failure = errno;
        ::unlink(temporary.c_str());
        throw Error(cannotWrite(path, std::strerror(failure)));
    }
}

} // namespace verbonik
