#pragma once

#include <filesystem>

namespace verbonik {

// The user's folders for files the program keeps, as the XDG base directories name them:
// $XDG_STATE_HOME or ~/.local/state, $XDG_CACHE_HOME or ~/.cache, $XDG_DATA_HOME or
// ~/.local/share (the user's own lists and dictionaries); each with the program's own
// subfolder "verbonik". Nothing is created here.
std::filesystem::path userStateFolder();
std::filesystem::path userCacheFolder();
std::filesystem::path userDataFolder();

} // namespace verbonik
