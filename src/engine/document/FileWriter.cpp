#include "document/FileWriter.h"

#include "Error.h"
#include "document/PreviousVersion.h"
#include "document/RawWrites.h"
#include "document/SystemError.h"
#include "document/WriterProcess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace verbonik {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannotWrite(const fs::path& path, int error)
{
    throw Error("Не удалось записать файл \"" + path.string() + "\": " + systemErrorText(error));
}

// The file a path finally names, following symbolic links (also a dangling one, whose
// target is then created).
fs::path resolvedTarget(const fs::path& path)
{
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(target, error))
            return target;
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

using Producer = std::function<void(const ByteSink&)>;

// Writes every piece `produce` makes to `fd`; false with errno set on the first failure (the
// pieces after it are not written).
bool writePieces(int fd, const Producer& produce)
{
    int failure = 0;
    produce([&](std::string_view piece) {
        if (failure == 0 && !writeAll(fd, piece))
            failure = errno;
    });
    errno = failure;
    return failure == 0;
}

// Writing into the file itself cannot be undone by a rename: its previous content is kept
// in the cache folder until the new content is complete on disk, and is put back when the
// writing fails.
void writeInPlace(const fs::path& target, const Producer& produce)
{
    const PreviousVersion previous = PreviousVersion::keep(target);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        previous.discard();
        cannotWrite(target, error);
    }
    bool ok = false;
    try {
        ok = writePieces(fd, produce) && ::fsync(fd) == 0;
    } catch (...) {
        ::close(fd);
        if (previous.restore())
            previous.discard();
        throw;
    }
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok) {
        previous.discard();
        return;
    }
    if (previous.restore()) {
        previous.discard();
        cannotWrite(target, failure);
    }
    throw Error("Не удалось записать файл \"" + target.string() + "\": " + systemErrorText(failure) +
                ". Прежнее содержимое файла сохранено в \"" + previous.copy().string() + "\"");
}

// Temporary files carry the writing process in their names: ".<name>.verbonik-<mark>-XXXXXX",
// a long name cut short.
std::string temporaryPrefix(const fs::path& target)
{
    return "." + nameCutTo(target.filename().string(), 200) + ".verbonik-";
}

// Temporaries beside the file left by writers that no longer run (killed mid-write) go.
void removeStaleTemporaries(const fs::path& folder, const fs::path& target)
{
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t dash = name.rfind('-');
        if (!name.starts_with(prefix) || dash < prefix.size() || name.size() - dash != 7)
            continue;
        const auto writer = writerFromMark(std::string_view(name).substr(prefix.size(), dash - prefix.size()));
        if (writer && entry.is_regular_file(error) && !entry.is_symlink(error) && !writerRuns(*writer))
            ::unlink(entry.path().c_str());
    }
}

} // namespace

void writeFileAtomically(const fs::path& path, std::string_view bytes)
{
    writeFileAtomically(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

void writeFileAtomically(const fs::path& path, const Producer& produce)
{
    const fs::path target = resolvedTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        cannotWrite(target, EISDIR);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    removeStaleTemporaries(folder, target);
    // Another name of the same file would keep the old text after a rename.
    if (exists && existing.st_nlink > 1) {
        writeInPlace(target, produce);
        return;
    }

    std::string temporary =
        (folder / (temporaryPrefix(target) + writerMark(thisWriterProcess()) + "-XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        // A writable file in a folder where files cannot be created is written directly.
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            writeInPlace(target, produce);
            return;
        }
        cannotWrite(target, errno);
    }
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        cannotWrite(target, error);
    };
    bool written = false;
    try {
        written = writePieces(fd, produce);
    } catch (...) {
        // What was to be written could not be made: the temporary file goes, the file stays.
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (!written)
        fail(errno);
    if (exists) {
        // The file keeps its rights, and its owner and group where this process may set them.
        ::fchmod(fd, existing.st_mode & 07777);
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
            ::fchmod(fd, existing.st_mode & 0777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::fsync(fd) != 0)
        fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        cannotWrite(target, error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        cannotWrite(target, error);
    }
    syncFolder(folder);
}

} // namespace verbonik
