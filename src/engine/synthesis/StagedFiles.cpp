/*
 * Writes a batch of files into a private staging directory inside the target folder and moves them
 * all into place at commit. The constructor makes the folder and removes stale staging directories
 * of writers that no longer run. It then creates its own directory with mkdtemp, named with this
 * process's writer mark. stage writes single files there. commit syncs, renames, unlinks the
 * obsolete files, syncs the folder and removes the staging directory. The destructor removes
 * uncommitted staging.
 */
#include "synthesis/StagedFiles.h"

#include "Error.h"
#include "document/RawWrites.h"
#include "document/SystemError.h"
#include "document/WriterProcess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace verbonik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view StagingPrefix = ".verbonik-batch-";

[[noreturn]] void cannotWrite(const fs::path& path, int error)
{
    throw Error("Не удалось записать файл \"" + path.string() + "\": " + systemErrorText(error));
}

// Private folders left by batches whose writers no longer run (killed midway).
void removeStaleStaging(const fs::path& folder)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The 7 characters are the "-XXXXXX" suffix that mkdtemp fills; the writer mark lies
        // between it and the prefix.
        if (!name.starts_with(StagingPrefix) || name.size() < StagingPrefix.size() + 7)
            continue;
        const std::string_view mark =
            std::string_view(name).substr(StagingPrefix.size(), name.size() - StagingPrefix.size() - 7);
        const auto writer = writerFromMark(mark);
        // Only a real directory whose writer has ended is removed; a symlink is never followed.
        if (writer && entry.is_directory(error) && !entry.is_symlink(error) && !writerRuns(*writer))
            fs::remove_all(entry.path(), error);
    }
}

} // namespace

StagedFiles::StagedFiles(const fs::path& folder) : folder_(folder)
{
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error || !fs::is_directory(folder_))
        cannotWrite(folder_, error ? error.value() : ENOTDIR);
    removeStaleStaging(folder_);
    std::string pattern = (folder_ / (std::string(StagingPrefix) + writerMark(thisWriterProcess()) + "-XXXXXX")).string();
    // mkdtemp fills the six X's in pattern's own buffer.
    if (::mkdtemp(pattern.data()) == nullptr)
        cannotWrite(folder_, errno);
    staging_ = pattern;
}

StagedFiles::~StagedFiles()
{
    if (!staging_.empty()) {
        std::error_code error;
        fs::remove_all(staging_, error);
    }
}

void StagedFiles::stage(const std::string& name, std::string_view bytes) const
{
    const fs::path path = staging_ / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        cannotWrite(folder_ / name, errno);
    const bool written = writeAll(fd, bytes);
    // Saved because close may overwrite errno. The write's error is reported when the write
    // failed, otherwise close's error.
    const int error = errno;
    if (::close(fd) != 0 || !written)
        cannotWrite(folder_ / name, written ? errno : error);
}

void StagedFiles::commit(const std::vector<std::string>& names, const std::vector<std::string>& obsolete)
{
    // One sync puts every staged file on disk before any file is replaced.
    const int fd = ::open(staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // syncfs flushes the whole file system that holds the staging directory.
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        cannotWrite(folder_, error);
    for (const std::string& name : names)
        if (std::rename((staging_ / name).c_str(), (folder_ / name).c_str()) != 0)
            cannotWrite(folder_ / name, errno);
    for (const std::string& name : obsolete)
        ::unlink((folder_ / name).c_str());
    syncFolder(folder_);
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
    // Cleared so the destructor does not try to remove a directory that is already gone.
    staging_.clear();
}

} // namespace verbonik
