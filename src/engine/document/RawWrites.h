#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace verbonik {

// Writes everything to `fd`; false with errno set on failure.
bool writeAll(int fd, std::string_view bytes);

// Copies what remains to be read from `from` into `to`; false with errno set on failure.
bool copyAll(int from, int to);

// Makes a folder's entries (files created, renamed or removed in it) durable.
bool syncFolder(const std::filesystem::path& folder);

// For tests of interrupted writes: once the writers have written `bytes` more bytes through
// writeAll or copyAll, the process raises `signal` (SIGKILL ends it mid-write, SIGSTOP
// freezes it there).
void interruptWritesAfter(std::size_t bytes, int signal);

} // namespace verbonik
