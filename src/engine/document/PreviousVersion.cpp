#include "document/PreviousVersion.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/PrivateFolder.h"
#include "document/RawWrites.h"
#include "document/SystemError.h"
#include "document/UserFolders.h"
#include "document/WriterProcess.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace verbonik {
namespace {

namespace fs = std::filesystem;

constexpr const char* WhereSuffix = ".where";
constexpr const char* ReportedSuffix = ".reported";

// A copy's folder is "<writer mark>-XXXXXX"; while it is being filled or removed its name
// starts with a full stop.
std::optional<WriterProcess> writerOfFolder(const std::string& name)
{
    const std::string visible = name.starts_with('.') ? name.substr(1) : name;
    const std::size_t dash = visible.rfind('-');
    if (dash == std::string::npos)
        return std::nullopt;
    return writerFromMark(std::string_view(visible).substr(0, dash));
}

// Writes a new private file of the folder whole and syncs it; false with errno set on failure.
bool writeNewFile(const PrivateFolder& folder, const std::string& name, int source, std::string_view bytes)
{
    int fd = -1;
    try {
        fd = folder.createFile(name);
    } catch (const Error&) {
        return false;
    }
    const bool ok = (source >= 0 ? copyAll(source, fd) : writeAll(fd, bytes)) && ::fsync(fd) == 0;
    const int failure = errno;
    if (::close(fd) != 0 && ok)
        return false;
    errno = failure;
    return ok;
}

// The side file naming the original: a path, so never longer than one; a longer or unreadable
// one leaves the copy unnamed.
std::optional<fs::path> readWhere(const fs::path& where)
{
    try {
        return fs::path(readFileBytes(where, PATH_MAX));
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

PreviousVersion PreviousVersion::keep(const fs::path& file)
{
    const fs::path rootPath = userCacheFolder();
    const auto cannotKeep = [&](const std::string& reason) {
        return Error("Не удалось записать файл \"" + file.string() +
                     "\": не удалось сохранить копию его прежнего содержимого в папке \"" + rootPath.string() +
                     "\": " + reason);
    };
    std::optional<PrivateFolder> root;
    std::optional<PrivateFolder> partial;
    try {
        root = PrivateFolder::open(rootPath);
        partial = root->uniqueSubfolder("." + writerMark(thisWriterProcess()) + "-");
    } catch (const Error& failure) {
        throw cannotKeep(failure.what());
    }
    const std::string partialName = partial->path().filename().string();
    const auto abandon = [&](int error) {
        root->remove(partialName);
        return cannotKeep(systemErrorText(error));
    };

    // The copy is named after the file (a long name cut short, for its side file's sake).
    const std::string name = nameCutTo(file.filename().string(), 200);
    const int source = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        throw abandon(errno);
    const bool copied = writeNewFile(*partial, name, source, {});
    const int failure = errno;
    ::close(source);
    if (!copied)
        throw abandon(failure);
    std::error_code absolute;
    if (!writeNewFile(*partial, name + WhereSuffix, -1, fs::absolute(file, absolute).string()) || !partial->sync())
        throw abandon(errno);

    PreviousVersion previous;
    previous.file_ = file;
    previous.folder_ = rootPath / partialName.substr(1);
    previous.copy_ = previous.folder_ / name;
    // The copy counts only once it is complete: its folder comes into view by one rename.
    if (!root->rename(partialName, partialName.substr(1)))
        throw abandon(errno);
    root->sync();
    return previous;
}

bool PreviousVersion::restore() const
{
    const int source = ::open(copy_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (source < 0)
        return false;
    const int fd = ::open(file_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool restored = fd >= 0 && copyAll(source, fd) && ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0)
        restored = false;
    ::close(source);
    return restored;
}

void PreviousVersion::discard() const
{
    try {
        const std::optional<PrivateFolder> root = PrivateFolder::openIfThere(folder_.parent_path());
        if (!root)
            return;
        // Out of view first, so that a removal cut short is not taken for a kept copy.
        const std::string name = folder_.filename().string();
        root->remove(root->rename(name, "." + name) ? "." + name : name);
    } catch (const Error&) {
        // A link in place of the cache folder: nothing is removed through it.
    }
}

std::vector<InterruptedWrite> interruptedWrites()
{
    std::vector<InterruptedWrite> found;
    const std::optional<PrivateFolder> root = PrivateFolder::openIfThere(userCacheFolder());
    if (!root)
        return found;
    for (const std::string& name : root->entries()) {
        const auto writer = writerOfFolder(name);
        if (!writer || writerRuns(*writer))
            continue;
        std::optional<PrivateFolder> folder;
        try {
            folder = root->subfolder(name, false);
        } catch (const Error&) {
            continue;  // a link or a file in place of a copy's folder is never followed
        }
        if (!folder)
            continue;
        if (name.starts_with('.')) {
            root->remove(name);
            continue;
        }
        for (const std::string& inside : folder->entries()) {
            const std::string where = inside + WhereSuffix;
            if (!folder->holdsFile(inside) || !folder->holdsFile(where))
                continue;
            if (const std::optional<fs::path> original = readWhere(folder->path() / where))
                found.push_back({*original, folder->path() / inside});
            break;
        }
    }
    std::sort(found.begin(), found.end(),
              [](const InterruptedWrite& a, const InterruptedWrite& b) { return a.copy < b.copy; });
    return found;
}

void markReported(const InterruptedWrite& write)
{
    try {
        const std::optional<PrivateFolder> folder = PrivateFolder::openIfThere(write.copy.parent_path());
        if (folder) {
            const std::string name = write.copy.filename().string();
            folder->rename(name + WhereSuffix, name + ReportedSuffix);
        }
    } catch (const Error&) {
    }
}

} // namespace verbonik
