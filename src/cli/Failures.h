#pragma once

#include <stdexcept>
#include <string>

// How the command line ends; the numbers are what scripts test.
enum ExitCode { Done = 0, UsageFault = 1, BadInput = 2, WriteFailed = 3 };

// A failure that ends the command with its exit code; the message is for the user.
class CliFailure : public std::runtime_error {
public:
    CliFailure(ExitCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

// The command line was not understood: the message and where to read how it goes.
inline CliFailure usageError(const std::string& message)
{
    return CliFailure(UsageFault, message);
}
inline CliFailure inputError(const std::string& message)
{
    return CliFailure(BadInput, message);
}
inline CliFailure writeError(const std::string& message)
{
    return CliFailure(WriteFailed, message);
}
