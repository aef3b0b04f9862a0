#pragma once

#include <chrono>
#include <filesystem>

namespace verbonik {

// An advisory lock (flock) on a file or a folder, held while this lives, so that two
// processes doing the same work on the same files take turns. A lock that cannot be had within
// `patience` (a file system without locks, a holder that hangs) is done without: the work
// matters more than the turn.
class FileLock {
public:
    // Opens `path` with `openFlags` (and `mode` when it creates it) and waits for its lock.
    FileLock(const std::filesystem::path& path, int openFlags, std::chrono::milliseconds patience, int mode = 0600);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace verbonik
