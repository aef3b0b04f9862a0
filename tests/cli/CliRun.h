#pragma once

#include <filesystem>
#include <string>
#include <vector>

// verbonik-cli run as a user runs it: from `folder`, with `input` on standard input; what it
// wrote to standard output and standard error, and its exit code.
struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

CliRun runCli(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
              const std::string& input = {});
// The same as an ordinary user: the user nobody where the tests run as root.
CliRun runCliAs(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                const std::string& input, bool ordinaryUser);

std::string bytesOf(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
