#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// The process that left a file behind: its id and the time it started (in clock ticks after
// boot), so that a later process that happens to get the same id is not taken for it.
struct WriterProcess {
    long id = 0;
    unsigned long long started = 0;
};

WriterProcess thisWriterProcess();

// Whether the writer still runs.
bool writerRuns(const WriterProcess& writer);

// The writer as it is written into file names, "<id>-<started>", and read back.
std::string writerMark(const WriterProcess& writer);
std::optional<WriterProcess> writerFromMark(std::string_view mark);

// A file's name cut to at most `bytes` bytes, never inside a UTF-8 character, so that the
// names the writers make from it stay within the file system's limit of 255 bytes.
std::string nameCutTo(std::string_view name, std::size_t bytes);

} // namespace verbonik
