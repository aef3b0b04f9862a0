#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// Where the program's own files are. The shipped folder holds the files of the installation
// (the homograph lists that come with the program) and is only ever read. The user's folder is
// where the user keeps lists of their own: the settings' list of homograph lists shows both,
// and the open dialogs for lists start there.
struct ProgramFolders {
    std::filesystem::path shipped;
    std::filesystem::path user;

    // The user's file of that name, or the shipped one when the user has none (a name that is
    // a full path stays as it is).
    std::filesystem::path find(const std::filesystem::path& name) const;
    // The names of the files with that extension (".hmg") in either folder, sorted, each once.
    std::vector<std::string> fileNames(std::string_view extension) const;
};

// The shipped folder of an executable that lives in `executableFolder`: the data folder at
// `relativeDataFolder` from it where that exists (an installation, "../share/verbonik"),
// otherwise the executable's own folder (a build tree keeps its files beside the program).
std::filesystem::path shippedFolder(const std::filesystem::path& executableFolder,
                                    const std::filesystem::path& relativeDataFolder);

// On the first start the user's folder does not exist yet: it is made and given a copy of each
// named shipped file that exists. A folder that exists is left as it is, so a list the user
// deleted does not come back. False when the folder could not be made; the program then works
// from the shipped files alone.
bool seedUserFolder(const ProgramFolders& folders, const std::vector<std::string>& names);

} // namespace verbonik
