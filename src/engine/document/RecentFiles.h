#pragma once

#include "text/Lines.h"

#include <cstddef>
#include <string>

namespace verbonik {

// The files opened or saved last, the newest first, each once, at most ten.
class RecentFiles {
public:
    static constexpr std::size_t Capacity = 10;

    RecentFiles() = default;
    // A list as kept with the settings; empty lines and repeats are dropped, the eleventh on.
    explicit RecentFiles(const Lines& paths);

    // The file goes to the front (from wherever it stood).
    void add(const std::string& path);
    void remove(const std::string& path);
    // Drops the files that no longer exist; the number dropped.
    std::size_t removeMissing();
    void clear() { paths_.clear(); }

    const Lines& paths() const { return paths_; }

private:
    Lines paths_;
};

} // namespace verbonik
