/*
 * Builds stamps of regular files from stat and decides whether a file changed. Identity, size and
 * nanosecond mtime are compared first. A content hash is taken only when they differ, and kept
 * only if the stat is the same before and after the read, so a touched but identical file counts
 * as unchanged.
 */
#include "document/FileStamp.h"

#include "Error.h"
#include "document/FileBytes.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace verbonik {
namespace {

std::optional<FileStamp> statStamp(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    // Seconds times 10^9 plus nanoseconds: 2 s and 5 ns give 2000000005.
    stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

bool sameFileUnchanged(const FileStamp& a, const FileStamp& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified == b.modified;
}

// The hash of the file's bytes, taken only when the file stayed as `stamp` says while it
// was read.
std::optional<std::uint64_t> contentHash(const std::filesystem::path& path, const FileStamp& stamp)
{
    if (stamp.size > MaxHashedFileSize)
        return std::nullopt;
    try {
        const std::string bytes = readFileBytes(path);
        const std::optional<FileStamp> after = statStamp(path);
        // A later stat that differs, or a byte count other than the stamped size, means the file
        // changed during the read, so no hash is given.
        if (!after || !sameFileUnchanged(*after, stamp) || bytes.size() != stamp.size)
            return std::nullopt;
        return std::hash<std::string_view>{}(bytes);
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<FileStamp> stampFile(const std::filesystem::path& path)
{
    std::optional<FileStamp> stamp = statStamp(path);
    if (stamp)
        stamp->contentHash = contentHash(path, *stamp);
    return stamp;
}

bool fileChangedSince(const FileStamp& before, const std::filesystem::path& path, std::optional<FileStamp>* now)
{
    std::optional<FileStamp> current = statStamp(path);
    bool changed = false;
    if (current && !sameFileUnchanged(*current, before)) {
        current->contentHash = contentHash(path, *current);
        // A stamp without a hash cannot vouch for the bytes, so any metadata difference then
        // counts as a change.
        changed = !before.contentHash || current->contentHash != before.contentHash;
    } else if (current) {
        current->contentHash = before.contentHash;
    }
    if (now != nullptr)
        *now = current;
    return changed;
}

} // namespace verbonik
