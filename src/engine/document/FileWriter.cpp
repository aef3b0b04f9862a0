#include "document/FileWriter.h"

#include "Error.h"
#include "document/PreviousVersion.h"
#include "document/RawWrites.h"
#include "document/SystemError.h"
#include "document/WriterProcess.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace verbonik {

ReadOnlyFileError::ReadOnlyFileError(const std::filesystem::path& path)
    : Error("Файл \"" + path.string() + "\" только для чтения: записать его нельзя.")
{
}

namespace {

namespace fs = std::filesystem;

// As cp and editors do, a file without write permission for this user is not replaced, even
// where the folder would let a new file take its place.
void refuseReadOnly(const fs::path& target)
{
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0)
        return;
    if (errno == EACCES || errno == EPERM || errno == EROFS)
        throw ReadOnlyFileError(target);
}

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
    // The disk is set to work on what is written while the rest is still being made, so the
    // sync that ends the writing waits for little more than the last piece.
    constexpr off_t WritebackBytes = off_t{1} << 20;
    off_t written = 0;
    off_t handedToDisk = 0;
    int failure = 0;
    produce([&](std::string_view piece) {
        if (failure == 0 && !writeAll(fd, piece))
            failure = errno;
        written += static_cast<off_t>(piece.size());
        if (failure == 0 && written - handedToDisk >= WritebackBytes) {
            // Only a hint: a file that cannot take it (a pipe) is written all the same.
            ::sync_file_range(fd, handedToDisk, written - handedToDisk, SYNC_FILE_RANGE_WRITE);
            handedToDisk = written;
        }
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

// A device or a pipe the user names (/dev/null, a FIFO) is written into: a file renamed over
// it would take its place.
bool isSpecialFile(const struct stat& existing)
{
    return !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode);
}

void writeIntoSpecialFile(const fs::path& target, const Producer& produce)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        cannotWrite(target, errno);
    bool ok = false;
    try {
        ok = writePieces(fd, produce);
    } catch (...) {
        ::close(fd);
        throw;
    }
    const int failure = errno;
    if (::close(fd) != 0 && ok)
        cannotWrite(target, errno);
    if (!ok)
        cannotWrite(target, failure);
}

// Temporary files carry the writing process in their names: ".<name>.verbonik-<mark>-XXXXXX",
// a long name cut short.
std::string temporaryPrefix(const fs::path& target)
{
    return "." + nameCutTo(target.filename().string(), 200) + ".verbonik-";
}

// Temporaries beside the files left by writers that no longer run (killed mid-write) go, those
// whose prefix (".<name>.verbonik-") `belongs` accepts; one look at the folder serves every
// file of a batch.
void removeStaleTemporariesWhere(const fs::path& folder, const std::function<bool(std::string_view prefix)>& belongs)
{
    constexpr std::string_view Marker = ".verbonik-";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t marker = name.rfind(Marker);
        const std::size_t dash = name.rfind('-');
        if (marker == std::string::npos || dash < marker + Marker.size() || name.size() - dash != 7)
            continue;
        const std::size_t markStart = marker + Marker.size();
        if (!belongs(std::string_view(name).substr(0, markStart)))
            continue;
        const auto writer = writerFromMark(std::string_view(name).substr(markStart, dash - markStart));
        if (writer && entry.is_regular_file(error) && !entry.is_symlink(error) && !writerRuns(*writer))
            ::unlink(entry.path().c_str());
    }
}

void removeStaleTemporaries(const fs::path& folder, const std::set<std::string>& prefixes)
{
    removeStaleTemporariesWhere(folder, [&prefixes](std::string_view prefix) {
        return prefixes.contains(std::string(prefix));
    });
}

void removeStaleTemporaries(const fs::path& folder, const fs::path& target)
{
    removeStaleTemporaries(folder, std::set<std::string>{temporaryPrefix(target)});
}

// A new file replacing an existing one takes its owner and group first; false when this
// process may not give them, and the file must be written in place to keep them.
bool giveOwner(int fd, const struct stat* existing)
{
    return existing == nullptr || ::fchown(fd, existing->st_uid, existing->st_gid) == 0;
}

// The new file keeps the permission bits of the one it replaces; a new file gets the usual
// rights under the umask.
void giveRights(int fd, const struct stat* existing)
{
    if (existing != nullptr) {
        ::fchmod(fd, existing->st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
}

// A file of the new content beside its target, written but not yet synced or renamed.
struct WrittenTemporary {
    fs::path target;
    std::string temporary;
};

// The temporary of one file of a batch; nothing when the file must be written in place.
std::optional<WrittenTemporary> writeTemporary(const fs::path& target, std::string_view bytes)
{
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        cannotWrite(target, EISDIR);
    if (exists && (existing.st_nlink > 1 || isSpecialFile(existing)))
        return std::nullopt;
    if (exists)
        refuseReadOnly(target);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temporary =
        (folder / (temporaryPrefix(target) + writerMark(thisWriterProcess()) + "-XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS))
            return std::nullopt;
        cannotWrite(target, errno);
    }
    if (!giveOwner(fd, exists ? &existing : nullptr)) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    const bool written = writeAll(fd, bytes);
    const int error = errno;
    giveRights(fd, exists ? &existing : nullptr);
    if (::close(fd) != 0 || !written) {
        const int failure = written ? errno : error;
        ::unlink(temporary.c_str());
        cannotWrite(target, failure);
    }
    return WrittenTemporary{target, std::move(temporary)};
}

} // namespace

void removeStaleTemporaries(const fs::path& folder, const std::function<bool(std::string_view fileName)>& belongs)
{
    static constexpr std::size_t MarkerSize = std::string_view(".verbonik-").size();
    removeStaleTemporariesWhere(folder, [&belongs](std::string_view prefix) {
        return prefix.size() > MarkerSize + 1 && belongs(prefix.substr(1, prefix.size() - MarkerSize - 1));
    });
}

void writeFilesAtomically(const std::vector<FileToWrite>& files)
{
    std::map<fs::path, std::set<std::string>> folders;
    for (const FileToWrite& file : files) {
        const fs::path target = resolvedTarget(file.path);
        folders[target.has_parent_path() ? target.parent_path() : "."].insert(temporaryPrefix(target));
    }
    for (const auto& [folder, prefixes] : folders)
        removeStaleTemporaries(folder, prefixes);

    std::vector<WrittenTemporary> written;
    std::vector<const FileToWrite*> inPlace;
    const auto dropTemporaries = [&written] {
        for (const WrittenTemporary& file : written)
            ::unlink(file.temporary.c_str());
    };
    try {
        for (const FileToWrite& file : files) {
            if (std::optional<WrittenTemporary> temporary = writeTemporary(resolvedTarget(file.path), file.bytes))
                written.push_back(std::move(*temporary));
            else
                inPlace.push_back(&file);
        }
        // One sync per file system puts every temporary on disk before any file is replaced.
        std::set<dev_t> synced;
        for (const auto& [folder, prefixes] : folders) {
            struct stat place {};
            if (::stat(folder.c_str(), &place) != 0 || !synced.insert(place.st_dev).second)
                continue;
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const bool ok = fd >= 0 && ::syncfs(fd) == 0;
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            if (!ok)
                cannotWrite(folder, error);
        }
    } catch (...) {
        dropTemporaries();
        throw;
    }
    for (std::size_t i = 0; i < written.size(); ++i)
        if (std::rename(written[i].temporary.c_str(), written[i].target.c_str()) != 0) {
            const int error = errno;
            for (std::size_t rest = i; rest < written.size(); ++rest)
                ::unlink(written[rest].temporary.c_str());
            cannotWrite(written[i].target, error);
        }
    for (const auto& [folder, prefixes] : folders)
        syncFolder(folder);
    for (const FileToWrite* file : inPlace)
        writeFileAtomically(file->path, file->bytes);
}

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
    if (exists && isSpecialFile(existing)) {
        writeIntoSpecialFile(target, produce);
        return;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    removeStaleTemporaries(folder, target);
    if (exists)
        refuseReadOnly(target);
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
    // A file of another owner or group (as a group member may write it) keeps them.
    if (!giveOwner(fd, exists ? &existing : nullptr)) {
        ::close(fd);
        ::unlink(temporary.c_str());
        writeInPlace(target, produce);
        return;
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
    giveRights(fd, exists ? &existing : nullptr);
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
