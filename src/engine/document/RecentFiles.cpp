/*
 * Keeps the list newest first with no repeats, capped at Capacity: every path is removed before it
 * is put in front.
 */
#include "document/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace verbonik {

RecentFiles::RecentFiles(const Lines& paths)
{
    // Added oldest first, so the newest ends in front.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        if (!path->empty())
            add(*path);
}

void RecentFiles::add(const std::string& path)
{
    remove(path);
    paths_.insert(paths_.begin(), path);
    // Example: ten paths plus a new one make eleven; the oldest, now last, is dropped.
    if (paths_.size() > Capacity)
        paths_.pop_back();
}

void RecentFiles::remove(const std::string& path)
{
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

std::size_t RecentFiles::removeMissing()
{
    const std::size_t before = paths_.size();
    paths_.erase(std::remove_if(paths_.begin(), paths_.end(),
                                [](const std::string& path) {
                                    std::error_code error;
                                    // An error while checking counts as missing, since exists then
                                    // returns false.
                                    return !std::filesystem::exists(path, error);
                                }),
                 paths_.end());
    return before - paths_.size();
}

} // namespace verbonik
