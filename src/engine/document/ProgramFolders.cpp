#include "document/ProgramFolders.h"

#include <algorithm>
#include <string>
#include <system_error>

#include <unistd.h>

namespace verbonik {

namespace fs = std::filesystem;

fs::path ProgramFolders::find(const fs::path& name) const
{
    const fs::path own = user / name;
    std::error_code error;
    if (fs::exists(own, error) || !fs::exists(shipped / name, error))
        return own;
    return shipped / name;
}

std::vector<std::string> ProgramFolders::fileNames(std::string_view extension) const
{
    std::vector<std::string> names;
    for (const fs::path& folder : {user, shipped}) {
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            if (entry->path().extension() == extension && entry->is_regular_file(error))
                names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

fs::path shippedFolder(const fs::path& executableFolder, const fs::path& relativeDataFolder)
{
    const fs::path data = (executableFolder / relativeDataFolder).lexically_normal();
    std::error_code error;
    return fs::is_directory(data, error) ? data : executableFolder;
}

bool seedUserFolder(const ProgramFolders& folders, const std::vector<std::string>& names)
{
    std::error_code error;
    if (fs::exists(folders.user, error))
        return true;
    // The copies go into a folder of this run's own that is renamed into place whole, so a
    // start that ends half-way does not leave a folder that counts as seeded.
    fs::path filling = folders.user;
    filling += ".new-" + std::to_string(getpid());
    fs::remove_all(filling, error);
    if (!fs::create_directories(filling, error))
        return false;
    for (const std::string& name : names) {
        if (!fs::is_regular_file(folders.shipped / name, error))
            continue;
        // The copy is the user's to edit, whatever the installation's files allow.
        if (fs::copy_file(folders.shipped / name, filling / name, error))
            fs::permissions(filling / name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    }
    fs::rename(filling, folders.user, error);
    if (error) {
        fs::remove_all(filling, error);
        return fs::is_directory(folders.user, error);
    }
    return true;
}

} // namespace verbonik
