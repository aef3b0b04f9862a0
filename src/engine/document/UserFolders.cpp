#include "document/UserFolders.h"

#include <cstdlib>
#include <string>

namespace verbonik {

namespace {

// An XDG variable counts only when it holds an absolute path; otherwise the home folder's
// default below it is taken.
std::filesystem::path xdgFolder(const char* variable, const char* homeDefault)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return std::filesystem::path(value) / "verbonik";
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home != nullptr && home[0] != '\0' ? home : "/tmp";
    return base / homeDefault / "verbonik";
}

} // namespace

std::filesystem::path userStateFolder()
{
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}

std::filesystem::path userCacheFolder()
{
    return xdgFolder("XDG_CACHE_HOME", ".cache");
}

std::filesystem::path userDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

} // namespace verbonik
