#include "document/PreviousVersion.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/RawWrites.h"
#include "document/SystemError.h"
#include "document/UserFolders.h"
#include "document/WriterProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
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

bool isRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

// Writes a new file whole and syncs it; false with errno set on failure.
bool writeNewFile(const fs::path& path, int source, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = (source >= 0 ? copyAll(source, fd) : writeAll(fd, bytes)) && ::fsync(fd) == 0;
    const int failure = errno;
    if (::close(fd) != 0 && ok)
        return false;
    errno = failure;
    return ok;
}

void removeFolder(const fs::path& folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
}

} // namespace

PreviousVersion PreviousVersion::keep(const fs::path& file)
{
    const fs::path root = userCacheFolder();
    const auto cannotKeep = [&](int error) {
        return Error("Не удалось записать файл \"" + file.string() +
                     "\": не удалось сохранить копию его прежнего содержимого в папке \"" + root.string() +
                     "\": " + systemErrorText(error));
    };
    std::error_code created;
    fs::create_directories(root.parent_path(), created);
    if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST)
        throw cannotKeep(errno);

    std::string hidden = (root / ("." + writerMark(thisWriterProcess()) + "-XXXXXX")).string();
    if (::mkdtemp(hidden.data()) == nullptr)
        throw cannotKeep(errno);
    const fs::path partial = hidden;
    const auto abandon = [&](int error) {
        removeFolder(partial);
        return cannotKeep(error);
    };

    // The copy is named after the file (a long name cut short, for its side file's sake).
    const fs::path name = nameCutTo(file.filename().string(), 200);
    const int source = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        throw abandon(errno);
    const bool copied = writeNewFile(partial / name, source, {});
    const int failure = errno;
    ::close(source);
    if (!copied)
        throw abandon(failure);
    std::error_code absolute;
    fs::path where = partial / name;
    where += WhereSuffix;
    if (!writeNewFile(where, -1, fs::absolute(file, absolute).string()) || !syncFolder(partial))
        throw abandon(errno);

    PreviousVersion previous;
    previous.file_ = file;
    previous.folder_ = root / partial.filename().string().substr(1);
    previous.copy_ = previous.folder_ / name;
    // The copy counts only once it is complete: its folder comes into view by one rename.
    if (::rename(partial.c_str(), previous.folder_.c_str()) != 0)
        throw abandon(errno);
    syncFolder(root);
    return previous;
}

bool PreviousVersion::restore() const
{
    const int source = ::open(copy_.c_str(), O_RDONLY | O_CLOEXEC);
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
    // Out of view first, so that a removal cut short is not taken for a kept copy.
    const fs::path hidden = folder_.parent_path() / ("." + folder_.filename().string());
    removeFolder(::rename(folder_.c_str(), hidden.c_str()) == 0 ? hidden : folder_);
}

std::vector<InterruptedWrite> interruptedWrites()
{
    std::vector<InterruptedWrite> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(userCacheFolder(), error)) {
        const std::string name = entry.path().filename().string();
        const auto writer = writerOfFolder(name);
        if (!writer || !entry.is_directory(error) || entry.is_symlink(error) || writerRuns(*writer))
            continue;
        if (name.starts_with('.')) {
            removeFolder(entry.path());
            continue;
        }
        for (const fs::directory_entry& inside : fs::directory_iterator(entry.path(), error)) {
            fs::path where = inside.path();
            where += WhereSuffix;
            if (!isRegularFile(inside.path()) || !isRegularFile(where))
                continue;
            try {
                found.push_back({fs::path(readFileBytes(where)), inside.path()});
            } catch (const Error&) {
                // An unreadable side file: the copy stays, unnamed.
            }
            break;
        }
    }
    std::sort(found.begin(), found.end(),
              [](const InterruptedWrite& a, const InterruptedWrite& b) { return a.copy < b.copy; });
    return found;
}

void markReported(const InterruptedWrite& write)
{
    fs::path where = write.copy;
    where += WhereSuffix;
    fs::path reported = write.copy;
    reported += ReportedSuffix;
    std::rename(where.c_str(), reported.c_str());
}

} // namespace verbonik
