/*
 * Confines the program's own files to folders it holds open. open and openIfThere take the first
 * descriptor by path, and every later step works relative to a held descriptor; the steps that
 * open a name refuse a link there. Moves hand the descriptor on and leave -1 behind, so only the
 * current owner's destructor closes it. remove walks subfolders through emptyFolder, and writeFile
 * goes through a temporary file renamed into place.
 */
#include "document/PrivateFolder.h"

#include "Error.h"
#include "document/RawWrites.h"
#include "document/SystemError.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace verbonik {
namespace {

// Only the owner's bits are asked for; the umask can take bits away but never add them.
constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

Error cannotUse(const std::filesystem::path& path, int error)
{
    return Error("Не удалось открыть папку \"" + path.string() + "\": " + systemErrorText(error));
}

Error linkInPlace(const std::filesystem::path& path)
{
    return Error("Вместо папки \"" + path.string() +
                 "\" стоит символическая ссылка или файл; программа ничего по ней не записывает и не удаляет.");
}

// Opens `name` below `parent` (or the path itself when `parent` is AT_FDCWD) as a folder,
// never through a link. -1 with errno set; ELOOP or ENOTDIR when something else stands there.
int openFolderAt(int parent, const char* name)
{
    // O_DIRECTORY makes anything but a folder fail with ENOTDIR, and O_NOFOLLOW makes a link at
    // the name fail with ELOOP; O_CLOEXEC keeps the descriptor from child processes.
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::string randomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937 generator{std::random_device{}()};
    // sizeof Letters counts the closing nul, so 63 - 2 = 61 is the last index of the 62 letters;
    // six picks give 62^6, about 5.7e10 names.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += Letters[pick(generator)];
    return suffix;
}

// Removes everything inside the folder `fd`; false when something stayed.
bool emptyFolder(int fd)
{
    // fdopendir takes over the descriptor it is given and closedir closes it, so the listing uses
    // a duplicate and fd stays open for the unlinkat calls below.
    const int listing = ::dup(fd);
    if (listing < 0)
        return false;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return false;
    }
    // Names are gathered first and removed after closedir, so the listing never reads a folder
    // that is being changed.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    bool all = true;
    for (const std::string& name : names) {
        // Unlinking first costs one call for a file or a link; a folder refuses with EISDIR or
        // EPERM, as systems differ, and is then emptied and removed.
        if (::unlinkat(fd, name.c_str(), 0) == 0)
            continue;
        if (errno != EISDIR && errno != EPERM) {
            // ENOENT means the entry is already gone, which counts as removed; any other error
            // leaves something behind.
            all = all && errno == ENOENT;
            continue;
        }
        const int inner = openFolderAt(fd, name.c_str());
        if (inner < 0) {
            all = false;
            continue;
        }
        // `all` stands on the right, so an earlier failure never short-circuits the recursion and
        // as much as possible is removed.
        all = emptyFolder(inner) && all;
        ::close(inner);
        // The subfolder goes only once it is empty; if something stayed, AT_REMOVEDIR fails with
        // ENOTEMPTY and `all` turns false.
        all = (::unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) && all;
    }
    return all;
}

} // namespace

PrivateFolder PrivateFolder::open(const std::filesystem::path& path)
{
    std::error_code ignored;
    // A failure here is not reported on its own: mkdir below then fails and throws with its own
    // errno.
    std::filesystem::create_directories(path.parent_path(), ignored);
    // EEXIST is accepted, and an existing folder keeps its mode; whether the name really is a
    // folder is settled by the open that follows.
    if (::mkdir(path.c_str(), FolderMode) != 0 && errno != EEXIST)
        throw cannotUse(path, errno);
    const int fd = openFolderAt(AT_FDCWD, path.c_str());
    if (fd < 0)
        throw errno == ELOOP || errno == ENOTDIR ? linkInPlace(path) : cannotUse(path, errno);
    return PrivateFolder(path, fd);
}

// Only ENOENT counts as absent; a link or a file at the path still throws, so it cannot pass for a
// missing folder.
std::optional<PrivateFolder> PrivateFolder::openIfThere(const std::filesystem::path& path)
{
    const int fd = openFolderAt(AT_FDCWD, path.c_str());
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw errno == ELOOP || errno == ENOTDIR ? linkInPlace(path) : cannotUse(path, errno);
    }
    return PrivateFolder(path, fd);
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_)
{
    // The moved-from object holds -1, so its destructor closes nothing.
    other.fd_ = -1;
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

PrivateFolder::~PrivateFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<PrivateFolder> PrivateFolder::subfolder(const std::string& name, bool create) const
{
    const std::filesystem::path path = path_ / name;
    if (create && ::mkdirat(fd_, name.c_str(), FolderMode) != 0 && errno != EEXIST)
        throw cannotUse(path, errno);
    const int fd = openFolderAt(fd_, name.c_str());
    if (fd < 0) {
        // With create set, ENOENT here means the new folder vanished between mkdirat and openat,
        // and that throws instead of counting as absent.
        if (errno == ENOENT && !create)
            return std::nullopt;
        throw errno == ELOOP || errno == ENOTDIR ? linkInPlace(path) : cannotUse(path, errno);
    }
    return PrivateFolder(path, fd);
}

PrivateFolder PrivateFolder::uniqueSubfolder(const std::string& prefix) const
{
    // A name counts as taken only when mkdirat says EEXIST; then a new suffix is drawn, and any
    // other error throws.
    for (;;) {
        const std::string name = prefix + randomSuffix();
        if (::mkdirat(fd_, name.c_str(), FolderMode) == 0)
            return *subfolder(name, false);
        if (errno != EEXIST)
            throw cannotUse(path_ / name, errno);
    }
}

std::vector<std::string> PrivateFolder::entries() const
{
    std::vector<std::string> names;
    // Opening "." through fd_ gives a fresh descriptor for fdopendir to own, so closedir leaves
    // fd_ open. A folder that cannot be listed yields an empty list.
    const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return names;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool PrivateFolder::holdsFile(const std::string& name) const
{
    struct stat info {};
    return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

int PrivateFolder::createFile(const std::string& name) const
{
    // O_EXCL with O_NOFOLLOW fails on anything already at the name, a link included; the caller
    // closes the returned descriptor.
    const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FileMode);
    if (fd < 0)
        throw Error("Не удалось создать файл \"" + (path_ / name).string() + "\": " + systemErrorText(errno));
    return fd;
}

void PrivateFolder::writeFile(const std::string& name, std::string_view bytes) const
{
    const std::string temporary = "." + name + "." + randomSuffix();
    const int fd = createFile(temporary);
    // failure keeps the errno of the first step that failed; a close error replaces it only when
    // writing and syncing succeeded.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int failure = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    // renameat replaces `name` in one step, so a reader sees the whole old content or the whole
    // new one. The rename becomes durable only after sync().
    if (written && ::renameat(fd_, temporary.c_str(), fd_, name.c_str()) == 0)
        return;
    if (written)
        failure = errno;
    ::unlinkat(fd_, temporary.c_str(), 0);
    throw Error("Не удалось записать файл \"" + (path_ / name).string() + "\": " + systemErrorText(failure));
}

bool PrivateFolder::rename(const std::string& from, const std::string& to) const
{
    return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0;
}

bool PrivateFolder::remove(const std::string& name) const
{
    // A name that is already gone counts as removed, so a second removal also succeeds.
    if (::unlinkat(fd_, name.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    const int inner = openFolderAt(fd_, name.c_str());
    if (inner < 0)
        return false;
    const bool emptied = emptyFolder(inner);
    ::close(inner);
    return emptied && (::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool PrivateFolder::sync() const
{
    // This covers the folder's entries only; a file's content needs its own fsync.
    return ::fsync(fd_) == 0;
}

} // namespace verbonik
