/*
 * Runs the built verbonik-cli through the shell for tests. Standard input is fed from a file, and
 * output and error are caught in files under folder/.streams, which is removed after each run.
 * TemporaryFolder makes a unique folder with mkdtemp and removes it, with everything in it, when
 * destroyed.
 */
#include "CliRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string quoted(const std::string& word)
{
    // Shell single quoting: each ' becomes '\'', so it's becomes 'it'\''s'.
    std::string result = "'";
    for (const char c : word)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

} // namespace

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

CliRun runCli(const std::filesystem::path& folder, const std::vector<std::string>& arguments, const std::string& input)
{
    return runCliAs(folder, arguments, input, false);
}

CliRun runCliAs(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                const std::string& input, bool ordinaryUser)
{
    const std::filesystem::path streams = folder / ".streams";
    std::filesystem::create_directories(streams);
    writeBytes(streams / "in", input);
    // Root may write anything: an ordinary user's run is the user nobody's then.
    const std::string user = ordinaryUser && ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    std::string command = "cd " + quoted(folder.string()) + " && " + user + quoted(VERBONIK_CLI);
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    command += " <" + quoted((streams / "in").string()) + " >" + quoted((streams / "out").string()) + " 2>" +
               quoted((streams / "err").string());
    const int status = std::system(command.c_str());
    CliRun run;
    // A run killed by a signal has no exit status and gets -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = bytesOf(streams / "out");
    run.err = bytesOf(streams / "err");
    std::filesystem::remove_all(streams);
    return run;
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "verbonik_cli_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
}
