#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// A folder of the program's own copies (recovery copies, previous versions of files written
// in place) that only its user may enter: made 0700, its files 0600, whatever the umask. It is
// held open, and everything in it is made, renamed and removed relative to it, so a symbolic
// link put in place of the folder, or of one of its subfolders, is never followed.
class PrivateFolder {
public:
    // The folder at `path`, made (with its parents) when missing. Throws Error when it cannot
    // be made or opened, or when a symbolic link or something other than a folder stands there.
    static PrivateFolder open(const std::filesystem::path& path);
    // The same for a folder that is not made when missing: nothing then.
    static std::optional<PrivateFolder> openIfThere(const std::filesystem::path& path);

    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&& other) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    const std::filesystem::path& path() const { return path_; }
    int fd() const { return fd_; }

    // The subfolder `name`, made when missing and `create` is true. Throws Error as open does;
    // nothing when it is missing and not to be made.
    std::optional<PrivateFolder> subfolder(const std::string& name, bool create) const;
    // A new subfolder whose name is `prefix` followed by six random characters.
    PrivateFolder uniqueSubfolder(const std::string& prefix) const;
    // The names of the entries, "." and ".." left out.
    std::vector<std::string> entries() const;
    // Whether `name` is a regular file here (a link is not).
    bool holdsFile(const std::string& name) const;

    // Writes the file `name` whole and private: into a new temporary file (0600) that is
    // synced and renamed over it. Throws Error.
    void writeFile(const std::string& name, std::string_view bytes) const;
    // A new private file `name` (it must not exist), opened for writing; throws Error.
    int createFile(const std::string& name) const;
    // Renames an entry within the folder; false with errno set on failure.
    bool rename(const std::string& from, const std::string& to) const;
    // Removes the entry `name`, a subfolder with everything in it, links themselves and
    // never what they point to; false when something stayed.
    bool remove(const std::string& name) const;
    // Makes the folder's entries durable.
    bool sync() const;

private:
    PrivateFolder(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::filesystem::path path_;
    int fd_ = -1;
};

} // namespace verbonik
