/*
 * Identifies a process by its id and start time, read from /proc, so that a later process reusing
 * the id is not taken for the same writer. writerMark and writerFromMark turn that pair into the
 * text "id-started" and back, and writerRuns checks a recorded pair against the running system.
 */
#include "document/WriterProcess.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/types.h>
#include <unistd.h>

namespace verbonik {
namespace {

// The start time in /proc/<id>/stat (its 22nd field); nothing when the process is gone.
std::optional<unsigned long long> startTime(long id)
{
    std::ifstream in("/proc/" + std::to_string(id) + "/stat");
    if (!in)
        return std::nullopt;
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The command name in brackets may hold blanks and brackets of its own.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    // Fields are counted from the one after the name, the third; each step skips blanks and one
    // field.
    std::size_t position = nameEnd + 1;
    for (int field = 3; field <= 22; ++field) {
        position = stat.find_first_not_of(' ', position);
        if (position == std::string::npos)
            return std::nullopt;
        const std::size_t end = std::min(stat.find(' ', position), stat.size());
        if (field == 22) {
            unsigned long long value = 0;
            const auto parsed = std::from_chars(stat.data() + position, stat.data() + end, value);
            return parsed.ec == std::errc() ? std::optional(value) : std::nullopt;
        }
        position = end;
    }
    return std::nullopt;
}

template <typename Number>
bool parseNumber(std::string_view text, Number& value)
{
    if (text.empty())
        return false;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

} // namespace

WriterProcess thisWriterProcess()
{
    // Read once; 0 stands for a start time that could not be read.
    static const WriterProcess self{static_cast<long>(::getpid()), startTime(::getpid()).value_or(0)};
    WriterProcess writer = self;
    if (writer.id != static_cast<long>(::getpid()))  // a child made by fork
        writer = {static_cast<long>(::getpid()), startTime(::getpid()).value_or(0)};
    return writer;
}

bool writerRuns(const WriterProcess& writer)
{
    // An id of 0 or below would make kill address a process group, so it counts as not running.
    if (writer.id <= 0)
        return false;
    // A recorded start time of 0 accepts any process with this id; otherwise the start times must
    // match.
    if (const auto started = startTime(writer.id))
        return writer.started == 0 || *started == writer.started;
    // Without /proc only the id can be asked after.
    return ::kill(static_cast<pid_t>(writer.id), 0) == 0 || errno == EPERM;
}

std::string writerMark(const WriterProcess& writer)
{
    return std::to_string(writer.id) + "-" + std::to_string(writer.started);
}

std::optional<WriterProcess> writerFromMark(std::string_view mark)
{
    // For example, "1234-5678" gives id 1234 and start 5678, while "-5" and "0-7" are refused.
    const std::size_t dash = mark.find('-');
    WriterProcess writer;
    if (dash == std::string_view::npos || !parseNumber(mark.substr(0, dash), writer.id) ||
        !parseNumber(mark.substr(dash + 1), writer.started) || writer.id <= 0)
        return std::nullopt;
    return writer;
}

std::string nameCutTo(std::string_view name, std::size_t bytes)
{
    if (name.size() <= bytes)
        return std::string(name);
    std::size_t end = bytes;
    // Steps back over UTF-8 continuation bytes so no character is split: "ёж" cut to 3 bytes gives
    // "ё".
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return std::string(name.substr(0, end));
}

} // namespace verbonik

