#pragma once

#include <filesystem>
#include <vector>

namespace verbonik {

// The content a file had before it is written in place, kept in the user's cache folder
// ("verbonik/" there) until the new content is complete on disk. Each copy lies in a folder
// of its own named after the writing process; it carries the file's own name, and a side file
// beside it, "<name>.where", holds the file's full path (any bytes a path may hold). The
// folders are the user's alone (0700, the files 0600); a symbolic link in place of the cache
// folder or of a copy's folder is never followed (see PrivateFolder).
class PreviousVersion {
public:
    // Copies the file's present content and makes the copy durable before returning.
    // Throws Error with a Russian message.
    static PreviousVersion keep(const std::filesystem::path& file);

    const std::filesystem::path& copy() const { return copy_; }
    // Writes the kept content back into the file; false when that failed too.
    bool restore() const;
    // The new content is safe on disk: the copy goes.
    void discard() const;

private:
    std::filesystem::path file_;
    std::filesystem::path folder_;
    std::filesystem::path copy_;
};

// A copy left by a writer that died while it wrote a file in place.
struct InterruptedWrite {
    std::filesystem::path original;  // the file that was being written
    std::filesystem::path copy;      // its content before that write
};

// The copies of writers that no longer run which have not been reported yet, in a stable
// order. What such writers left unfinished (a copy not yet complete, a removal cut short)
// is removed on the way; nothing that holds the only previous content is. A side file longer
// than a path is damaged: its copy stays, unnamed. Throws Error when a symbolic link stands in
// place of the cache folder.
std::vector<InterruptedWrite> interruptedWrites();

// The copy stays where it is, but is no longer listed.
void markReported(const InterruptedWrite& write);

} // namespace verbonik
