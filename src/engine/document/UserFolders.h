#pragma once

#include <filesystem>

namespace verbonik {

// The user's folders for files the program keeps for itself, as the XDG base directories
// name them: $XDG_STATE_HOME or ~/.local/state, $XDG_CACHE_HOME or ~/.cache; each with the
// program's own subfolder "verbonik". Nothing is created here.
std::filesystem::path userStateFolder();
std::filesystem::path userCacheFolder();

} // namespace verbonik
