/*
 * Tries a non-blocking exclusive flock on the opened file every 10 ms until patience runs out;
 * only a won lock keeps its descriptor, which the destructor closes.
 */
#include "document/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace verbonik {

FileLock::FileLock(const std::filesystem::path& path, int openFlags, std::chrono::milliseconds patience, int mode)
{
    const int fd = ::open(path.c_str(), openFlags | O_CLOEXEC, mode);
    if (fd < 0)
        return;
    constexpr std::chrono::milliseconds Retry{10};
    // Patience 25 ms gives tries at 0, 10 and 20 ms.
    for (std::chrono::milliseconds waited{0}; waited <= patience; waited += Retry) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        ::usleep(static_cast<useconds_t>(std::chrono::microseconds(Retry).count()));
    }
    ::close(fd);
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace verbonik
