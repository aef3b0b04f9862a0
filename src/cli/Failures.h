#pragma once

#include <stdexcept>
#include <string>

// How the command line ends; the numbers are what scripts test.
enum ExitCode { Done = 0, UsageFault = 1, BadInput = 2, WriteFailed = 3, NoSynthesizer = 4 };

// A failure that ends the command with its exit code; the message is for the user, about the
// file named (empty where no file is concerned).
class CliFailure : public std::runtime_error {
public:
    CliFailure(ExitCode code, const std::string& message, std::string file = {})
        : std::runtime_error(message), code_(code), file_(std::move(file))
    {
    }
    ExitCode code() const { return code_; }
    const std::string& file() const { return file_; }
    // The same failure about `file`, unless it already names one.
    CliFailure about(const std::string& file) const
    {
        return file_.empty() ? CliFailure(code_, what(), file) : *this;
    }

private:
    ExitCode code_;
    std::string file_;
};

// The command line was not understood: the message and where to read how it goes.
inline CliFailure usageError(const std::string& message)
{
    return CliFailure(UsageFault, message);
}
inline CliFailure inputError(const std::string& message, const std::string& file = {})
{
    return CliFailure(BadInput, message, file);
}
inline CliFailure writeError(const std::string& message, const std::string& file = {})
{
    return CliFailure(WriteFailed, message, file);
}
