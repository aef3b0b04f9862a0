#include "Console.h"

#include "Failures.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

Console::Console() : terminal_(isatty(STDERR_FILENO) == 1) {}

std::string Console::read(const std::string& input) const
{
    if (input != "-") {
        try {
            return verbonik::readFileBytes(input);
        } catch (const verbonik::Error& failure) {
            throw inputError(failure.what());
        }
    }
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, got);
    if (std::ferror(stdin))
        throw inputError("Не удалось прочитать стандартный ввод: " + verbonik::systemErrorText(errno) + ".");
    return bytes;
}

namespace {

void writeStream(std::FILE* stream, std::string_view bytes, const std::string& name)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0)
        return;
    // A reader that has had enough (| head) closed the pipe: nothing to tell, but not done.
    if (errno == EPIPE)
        throw writeError("");
    throw writeError("Не удалось записать в " + name + ": " + verbonik::systemErrorText(errno) + ".");
}

} // namespace

void Console::write(const std::string& output, std::string_view bytes) const
{
    // A device or a pipe named as the output (/dev/null, a FIFO) is written into by the writer.
    if (output != "-") {
        try {
            verbonik::writeFileAtomically(output, bytes);
        } catch (const verbonik::Error& failure) {
            throw writeError(failure.what());
        }
        return;
    }
    writeStream(stdout, bytes, "стандартный вывод");
}

void Console::message(std::string_view text) const
{
    std::string line = lineOpen_ ? "\r\033[K" : "";
    line.append(text);
    line += '\n';
    std::fputs(line.c_str(), stderr);
    lineOpen_ = false;
}

void Console::progress(std::string_view text)
{
    if (!terminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (lineOpen_ && now - lastDrawn_ < std::chrono::milliseconds(100))
        return;
    lastDrawn_ = now;
    draw(std::string(text));
}

void Console::progress(std::string_view text, std::size_t done, std::size_t total)
{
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
    draw(std::string(text));
    std::fputc('\n', stderr);
    lineOpen_ = false;
}

void Console::draw(const std::string& line)
{
    std::fputs(("\r\033[K" + line).c_str(), stderr);
    std::fflush(stderr);
    lineOpen_ = true;
}

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
