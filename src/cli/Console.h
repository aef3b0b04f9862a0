#pragma once

#include "Failures.h"

#include "document/FileBytes.h"
#include "document/FileWriter.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The bytes of an input: a regular file mapped for reading, anything else read whole.
class InputBytes {
public:
    InputBytes() = default;
    explicit InputBytes(std::string bytes) : read_(std::move(bytes)) {}
    explicit InputBytes(std::unique_ptr<verbonik::MappedFile> mapped) : mapped_(std::move(mapped)) {}

    std::string_view view() const { return mapped_ ? mapped_->bytes() : std::string_view(read_); }
    // The first `bytes` are read for good: their memory may go.
    void release(std::size_t bytes);

private:
    std::string read_;
    std::unique_ptr<verbonik::MappedFile> mapped_;
};

// Standard input, output and error of a subcommand. "-" names standard input or output.
// Messages go to standard error always, each starting "verbonik-cli COMMAND: " and the file
// concerned; the progress line and the closing status only when standard error is a
// terminal, so scripts and logs get nothing but messages. The progress line is cleared before
// anything else is written and when the console goes.
class Console {
public:
    explicit Console(std::string command = {});
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // The whole input: a file, standard input for "-", or a pipe or device named as a file
    // (/dev/stdin, <(…)) read as a stream. A file that cannot be read is bad input.
    std::string read(const std::string& input) const;
    // The same, a regular file mapped instead of copied. Should another program cut the file
    // shorter while it is read, the command ends with a message and exit 2.
    InputBytes readMapped(const std::string& input) const;
    // The whole output at once: standard output for "-", otherwise a file written through a
    // temporary file renamed into place, so a failed write leaves no partial file.
    void write(const std::string& output, std::string_view bytes) const;
    // The same for bytes made piece by piece (see writeFileAtomically): when `produce` throws,
    // nothing is replaced and the exception passes on.
    void write(const std::string& output, const std::function<void(const verbonik::ByteSink&)>& produce) const;

    // A message the user must see (a warning that does not stop the command), about a file
    // or about the command.
    void message(std::string_view text) const;
    void message(const std::string& file, std::string_view text) const;
    // A failure that ends the command, told as a message.
    void report(const CliFailure& failure) const;
    // The command goes on but ends with `code` at least.
    void failLater(ExitCode code);
    ExitCode exitCode() const { return exitCode_; }

    // The progress line: a text, or a text with how far the work has come; redrawn at most
    // ten times a second.
    void progress(std::string_view text);
    void progress(std::string_view text, std::size_t done, std::size_t total);
    // The status the window would show at the end, on a line of its own.
    void status(std::string_view text);

    bool progressShown() const { return terminal_; }

private:
    void draw(const std::string& line);
    // The progress line, if one is shown, goes.
    void clearLine() const;

    std::string command_;
    ExitCode exitCode_ = Done;
    bool terminal_ = false;
    mutable bool lineOpen_ = false;  // the progress line waits for its end
    std::chrono::steady_clock::time_point lastDrawn_{};
};

// Milliseconds since an arbitrary start, for the window's "nn:ss.zzz" times.
long long nowMs();
