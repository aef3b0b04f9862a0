/*
 * Write and copy loops that finish partial writes and retry calls cut short by EINTR. They also
 * carry a test hook: interruptWritesAfter arms a byte budget in `interruption`, which allowedNow
 * and countWritten share, so writeAll, and copyAll through it, can be stopped at a chosen byte.
 */
#include "document/RawWrites.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace verbonik {
namespace {

struct Interruption {
    std::size_t bytesLeft;
    int signal;
};

std::optional<Interruption> interruption;

// The next write may carry at most this many bytes before the interruption is due.
std::size_t allowedNow(std::size_t wanted)
{
    if (!interruption)
        return wanted;
    // Example: armed with 100 and SIGKILL, a 250-byte writeAll writes 100 bytes and the count
    // reaches 0. The signal is raised at the next write call, before that call writes; the budget
    // is reset first, so a continued process is not stopped again.
    if (interruption->bytesLeft == 0) {
        const int signal = interruption->signal;
        interruption.reset();
        ::raise(signal);
        return wanted;  // a stopped process writes on once it is continued
    }
    return std::min(wanted, interruption->bytesLeft);
}

void countWritten(std::size_t bytes)
{
    if (interruption)
        interruption->bytesLeft -= bytes;
}

} // namespace

bool writeAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A short write leaves the rest for the next turn; EINTR retries without counting
        // anything.
        const ssize_t n = ::write(fd, bytes.data() + written, allowedNow(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
        countWritten(static_cast<std::size_t>(n));
    }
    return true;
}

bool copyAll(int from, int to)
{
    static constexpr std::size_t BlockSize = std::size_t{1} << 20;
    std::string block(BlockSize, '\0');
    for (;;) {
        const ssize_t n = ::read(from, block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A read of 0 is the end of input, and everything read before it has been written.
        if (n == 0)
            return true;
        if (!writeAll(to, std::string_view(block.data(), static_cast<std::size_t>(n))))
            return false;
    }
}

bool syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void interruptWritesAfter(std::size_t bytes, int signal)
{
    interruption = Interruption{bytes, signal};
}

} // namespace verbonik
