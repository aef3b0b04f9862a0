/*
 * Implements the console a subcommand works through: reading inputs, writing outputs, messages and
 * the progress line. Inputs named "-", or naming a pipe, socket or character device, are read as
 * streams in 64 KiB chunks; regular files are read whole or mapped, with a SIGBUS handler and its
 * message prepared before mapping. Outputs other than "-" go through writeFileAtomically, and
 * standard output is written directly. Each path that writes to standard error or standard output
 * calls clearLine first, so the terminal-only progress line never mixes with other text; lineOpen_
 * is the state shared by draw, status and clearLine.
 */
#include "Console.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/SystemError.h"
#include "text/LargeBuffer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string Program = "verbonik-cli";

// Reads a stream to its end: standard input, a pipe, a device. No more than a file may hold.
std::string readStream(int fd, const std::string& name)
{
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Zero bytes read means the end of the stream. EINTR means a signal interrupted the read,
        // so it is retried rather than treated as a failure.
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw inputError("Не удалось прочитать " + name + ": " + verbonik::systemErrorText(errno) + ".");
        }
        // The limit is checked before appending, so an oversized stream fails without the buffer
        // growing past the limit.
        if (bytes.size() + static_cast<std::size_t>(got) > verbonik::MaxReadableFileSize)
            throw inputError("Не удалось прочитать " + name + ": больше 1 ГБ.");
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// A pipe, a socket or a device named as a file is read as a stream, as standard input is.
bool isStream(const std::string& input)
{
    struct stat status {};
    // stat follows symbolic links, so /dev/stdin that leads to a pipe counts as a stream. A name
    // that cannot be stat'ed is not a stream and goes to the file reader, which reports the
    // problem.
    return ::stat(input.c_str(), &status) == 0 &&
           (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode));
}

void writeStream(std::FILE* stream, std::string_view bytes, const std::string& name)
{
    // Success needs every byte written and the flush to succeed; otherwise the errno left by the
    // failing call decides what happens next.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0)
        return;
    // A reader that has had enough (| head) closed the pipe: nothing to tell, but not done.
    if (errno == EPIPE)
        throw writeError("");
    throw writeError("Не удалось записать в " + name + ": " + verbonik::systemErrorText(errno) + ".");
}

// What is told, and how the command ends, when a mapped file turns out shorter than it was:
// made before the file is mapped, as a signal handler may only write it out.
char cutShortMessage[4096];
std::size_t cutShortLength = 0;

extern "C" void fileCutShort(int)
{
    // write and _exit are the only calls made here because a signal handler may use only
    // async-signal-safe functions. _exit skips stdio flushing and exit handlers, and a failed
    // write has nothing left to do.
    const ssize_t written = ::write(STDERR_FILENO, cutShortMessage, cutShortLength);
    (void)written;
    ::_exit(BadInput);
}

} // namespace

void InputBytes::release(std::size_t bytes)
{
    // A mapped input releases its prefix through the mapping; a read string drops its prefix
    // through releaseLargePrefix.
    if (mapped_)
        mapped_->release(bytes);
    else
        verbonik::releaseLargePrefix(read_, bytes);
}

InputBytes Console::readMapped(const std::string& input) const
{
    // Standard input and streams cannot be mapped, so they are read whole and wrapped instead.
    if (input == "-" || isStream(input))
        return InputBytes(read(input));
    // The handler cannot call clearLine, so on a terminal the message itself begins with the
    // sequence that erases the progress line.
    const std::string message = std::string(terminal_ ? "\r\033[K" : "") + Program +
                                (command_.empty() ? "" : " " + command_) + ": " + input +
                                ": файл стал короче, пока читался: другая программа изменила его.\n";
    // A message longer than the 4096-byte buffer is cut short rather than overrunning it.
    cutShortLength = std::min(message.size(), sizeof cutShortMessage);
    std::memcpy(cutShortMessage, message.data(), cutShortLength);
    // A mapping raises SIGBUS when a page past the file's new end is touched. The handler is left
    // installed after return, for as long as the mapping may be read.
    struct sigaction action {};
    action.sa_handler = fileCutShort;
    sigaction(SIGBUS, &action, nullptr);
    try {
        // A failure to open or map the file becomes bad input that names the file.
        return InputBytes(std::make_unique<verbonik::MappedFile>(input));
    } catch (const verbonik::Error& failure) {
        throw inputError(failure.what(), input);
    }
}

// Whether standard error is a terminal is decided once here; progress, status and progressShown
// all depend on it.
Console::Console(std::string command) : command_(std::move(command)), terminal_(isatty(STDERR_FILENO) == 1) {}

Console::~Console()
{
    clearLine();
}

std::string Console::read(const std::string& input) const
{
    try {
        if (input == "-")
            return readStream(STDIN_FILENO, "стандартный ввод");
        // Regular files go to readFileBytes. A stream named as a file is opened and read, and its
        // descriptor is closed on both the success and the failure path.
        if (!isStream(input))
            return verbonik::readFileBytes(input);
        const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw inputError("Не удалось открыть: " + verbonik::systemErrorText(errno) + ".");
        try {
            std::string bytes = readStream(fd, input);
            ::close(fd);
            return bytes;
        } catch (...) {
            ::close(fd);
            throw;
        }
    } catch (const CliFailure& failure) {
        // A CliFailure raised while reading is thrown again through about(input), so it is told
        // about this input; engine errors become bad input about it.
        throw failure.about(input);
    } catch (const verbonik::Error& failure) {
        throw inputError(failure.what(), input);
    }
}

void Console::write(const std::string& output, std::string_view bytes) const
{
    write(output, [bytes](const verbonik::ByteSink& sink) { sink(bytes); });
}

void Console::write(const std::string& output,
                    const std::function<void(const verbonik::ByteSink&)>& produce) const
{
    // A device or a pipe named as the output (/dev/null, a FIFO) is written into by the writer.
    if (output != "-") {
        try {
            // Any engine failure while writing the file becomes a write error that names the
            // output.
            verbonik::writeFileAtomically(output, produce);
        } catch (const verbonik::Error& failure) {
            throw writeError(failure.what(), output);
        }
        return;
    }
    // Standard output may be the terminal that shows the progress line.
    clearLine();
    // Each piece is written and flushed as it comes, so a failure partway through stops the
    // producer at that piece.
    produce([](std::string_view piece) { writeStream(stdout, piece, "стандартный вывод"); });
}

void Console::message(std::string_view text) const
{
    message(std::string(), text);
}

void Console::message(const std::string& file, std::string_view text) const
{
    clearLine();
    std::string line = Program + (command_.empty() ? "" : " " + command_) + ": ";
    if (!file.empty())
        line += file + ": ";
    line.append(text);
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

void Console::report(const CliFailure& failure) const
{
    // A failure with empty text, such as a closed pipe, prints nothing but still ends the command
    // with its code.
    if (*failure.what() != '\0')
        message(failure.file(), failure.what());
}

void Console::failLater(ExitCode code)
{
    // max keeps the worst code so far: once BadInput is noted, a later, lower code cannot lower
    // it. exitCode_ starts at Done.
    exitCode_ = std::max(exitCode_, code);
}

void Console::progress(std::string_view text)
{
    if (!terminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    // Redraws are skipped only while a line is open, so the first draw after status or clearLine
    // is always shown.
    if (lineOpen_ && now - lastDrawn_ < std::chrono::milliseconds(100))
        return;
    lastDrawn_ = now;
    draw(std::string(text));
}

void Console::progress(std::string_view text, std::size_t done, std::size_t total)
{
    // A total of zero is skipped, which also avoids dividing by zero. The percentage is whole: 37
    // done of 200 shows "18 %". The final step (done >= total) is always drawn.
    if (!terminal_ || total == 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (lineOpen_ && done < total && now - lastDrawn_ < std::chrono::milliseconds(100))
        return;
    lastDrawn_ = now;
    draw(std::string(text) + " " + std::to_string(done * 100 / total) + " %");
}

void Console::status(std::string_view text)
{
    if (!terminal_)
        return;
    // The status is drawn over the progress line and ended with a newline; clearing lineOpen_
    // keeps clearLine from erasing it later.
    draw(std::string(text));
    std::fputc('\n', stderr);
    lineOpen_ = false;
}

void Console::draw(const std::string& line)
{
    // "\r\033[K" returns to the start of the line and erases it. No newline is written, so the
    // next draw overwrites this one.
    std::fputs(("\r\033[K" + line).c_str(), stderr);
    std::fflush(stderr);
    lineOpen_ = true;
}

void Console::clearLine() const
{
    // lineOpen_ is mutable so that const members such as message and write can clear the line.
    if (!lineOpen_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    lineOpen_ = false;
}

long long nowMs()
{
    // steady_clock never goes backwards, so the difference between two results is a true elapsed
    // time, even though a single value has no meaning.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
