/*
 * Keeps crash copies of the open work. Each run writes its text, its found-homograph table and an
 * info XML into a folder of its own below the recovery root, and holds an flock on that folder's
 * lock file while it runs. The lock ends with its descriptor, so findLeftRecoveries lists only
 * folders whose lock it can take. ClaimedRecovery retakes the lock, rereads the info, and keeps
 * the lock while the copy is read and removed. RecoveryStore makes its folder on the first write,
 * and writeInfo records whether a table was written before it.
 */
#include "document/RecoveryStore.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/SystemError.h"
#include "document/UserFolders.h"
#include "review/FoundListFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace verbonik {

namespace {

constexpr const char* LockName = "lock";
constexpr const char* TextName = "text.txt";
constexpr const char* TableName = "table.omo";
constexpr const char* InfoName = "info.xml";

// Opens (creating) the lock file of a copy's folder and takes its lock without waiting; -1
// when another process holds it or it cannot be opened.
int takeLock(const PrivateFolder& folder, bool create)
{
    // Without create, a folder lacking its lock file is skipped rather than given one; O_NOFOLLOW
    // refuses a link in its place. The lock lasts as long as the descriptor stays open.
    const int fd = ::openat(folder.fd(), LockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    // LOCK_NB: a lock held elsewhere fails at once instead of waiting for that process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The recovery folder, below its parent, neither followed through a link.
std::optional<PrivateFolder> openRoot(const std::filesystem::path& root, bool create)
{
    // The parent is opened by path and the recovery folder only relative to it, so that last step
    // never follows a link. Without create, a missing parent gives nothing.
    const std::optional<PrivateFolder> parent =
        create ? PrivateFolder::open(root.parent_path()) : PrivateFolder::openIfThere(root.parent_path());
    if (!parent)
        return std::nullopt;
    return parent->subfolder(root.filename().string(), create);
}


// The info file of a copy's folder, read as any outside file is: a regular file of a bounded
// size (a FIFO put there must not hold up the start).
bool readInfo(const std::filesystem::path& folder, RecoveryInfo& info)
{
    try {
        // Any Error from reading becomes false, so a damaged copy is skipped instead of stopping
        // the search.
        return parseRecoveryInfo(readFileBytes(folder / InfoName, MaxRecoveryInfoSize), info);
    } catch (const Error&) {
        return false;
    }
}

} // namespace

std::string recoveryInfoBytes(const RecoveryInfo& info)
{
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("recovery");
    node.append_attribute("document") = info.documentPath.c_str();
    node.append_attribute("encoding") = info.encodingCaption.c_str();
    node.append_attribute("savePath") = info.savePath.c_str();
    node.append_attribute("saveFilter") = info.saveFilterIndex;
    node.append_attribute("saveEnabled") = info.saveEnabled;
    node.append_attribute("windows1251") = info.readAsWindows1251;
    // stress and table are left out when empty or unset; a missing table attribute reads back as
    // unset.
    if (!info.stressNotation.empty())
        node.append_attribute("stress") = info.stressNotation.c_str();
    node.append_attribute("textUnsaved") = info.textUnsaved;
    node.append_attribute("tableUnsaved") = info.tableUnsaved;
    node.append_attribute("currentRecord") = static_cast<long long>(info.currentRecord);
    node.append_attribute("savedAt") = static_cast<long long>(info.savedAt);
    if (info.holdsTable)
        node.append_attribute("table") = *info.holdsTable;
    // The file element, with the stamped path and the document's identity, is written only when a
    // stamp exists.
    if (const std::optional<FileStamp>& stamp = info.documentStamp) {
        pugi::xml_node file = node.append_child("file");
        file.append_attribute("path") = info.stampedPath.c_str();
        file.append_attribute("device") = static_cast<unsigned long long>(stamp->device);
        file.append_attribute("inode") = static_cast<unsigned long long>(stamp->inode);
        file.append_attribute("size") = static_cast<unsigned long long>(stamp->size);
        file.append_attribute("modified") = static_cast<long long>(stamp->modified);
        if (stamp->contentHash)
            file.append_attribute("hash") = static_cast<unsigned long long>(*stamp->contentHash);
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool parseRecoveryInfo(std::string_view bytes, RecoveryInfo& info)
{
    pugi::xml_document document;
    // false only when the bytes are not XML or have no recovery element; info is then left
    // untouched.
    if (!document.load_buffer(bytes.data(), bytes.size()))
        return false;
    const pugi::xml_node node = document.child("recovery");
    if (!node)
        return false;
    // A missing attribute gives its default (an empty string, false or 0) and overwrites whatever
    // info held.
    info.documentPath = node.attribute("document").as_string();
    info.encodingCaption = node.attribute("encoding").as_string();
    info.savePath = node.attribute("savePath").as_string();
    // The save filter stays within 1 to 4: a missing one gives 1, 0 becomes 1, and 9 becomes 4.
    info.saveFilterIndex = std::clamp(node.attribute("saveFilter").as_int(1), 1, 4);
    info.saveEnabled = node.attribute("saveEnabled").as_bool();
    info.readAsWindows1251 = node.attribute("windows1251").as_bool();
    info.stressNotation = node.attribute("stress").as_string();
    info.textUnsaved = node.attribute("textUnsaved").as_bool();
    info.tableUnsaved = node.attribute("tableUnsaved").as_bool();
    info.currentRecord = node.attribute("currentRecord").as_llong(-1);
    info.savedAt = node.attribute("savedAt").as_llong();
    // Reset first, so a copy without the attribute leaves it unset, and read() then does not count
    // a missing table as damage.
    info.holdsTable.reset();
    if (const pugi::xml_attribute table = node.attribute("table"))
        info.holdsTable = table.as_bool();
    info.stampedPath.clear();
    info.documentStamp.reset();
    if (const pugi::xml_node file = node.child("file")) {
        info.stampedPath = file.attribute("path").as_string();
        FileStamp stamp;
        stamp.device = file.attribute("device").as_ullong();
        stamp.inode = file.attribute("inode").as_ullong();
        stamp.size = file.attribute("size").as_ullong();
        stamp.modified = file.attribute("modified").as_llong();
        if (const pugi::xml_attribute hash = file.attribute("hash"))
            stamp.contentHash = hash.as_ullong();
        info.documentStamp = stamp;
    }
    return true;
}

RecoveryStore::RecoveryStore(std::filesystem::path root) : root_(std::move(root)) {}

RecoveryStore::~RecoveryStore()
{
    if (lock_ >= 0)
        ::close(lock_);
}

void RecoveryStore::open()
{
    // While the lock is held, every write goes to the same folder; after remove(), the next write
    // makes a new folder.
    if (lock_ >= 0)
        return;
    recovery_ = openRoot(root_, true);
    // The process id and the time tell this run's folder apart from an earlier run's with the
    // same id; the lock, not the name, says whether the run is still going.
    static std::atomic<unsigned> made{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string name = std::to_string(::getpid()) + "-" +
                             std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
                             "-" + std::to_string(made++);
    // With create set, subfolder throws instead of giving nothing.
    copy_ = recovery_->subfolder(name, true);
    // The held lock keeps findLeftRecoveries from offering this folder.
    lock_ = takeLock(*copy_, true);
    if (lock_ < 0)
        throw Error("Не удалось создать папку копии для восстановления " + copy_->path().string() + ": " +
                    systemErrorText(errno));
    // The new folder holds no table yet, whatever an earlier folder had.
    tableWritten_ = false;
}

void RecoveryStore::writeText(std::string_view text)
{
    open();
    copy_->writeFile(TextName, text);
}

void RecoveryStore::writeTable(const std::vector<FoundRecord>& records)
{
    open();
    // Rewritten after every bulk change and read back only by this program: speed over size.
    copy_->writeFile(TableName, foundListStream(records, {}, ZlibLevel::Fastest));
    tableWritten_ = true;
}

bool RecoveryStore::writeTable(const FoundTable& table, std::uint64_t revision, std::size_t records)
{
    open();
    std::string stream;
    try {
        stream = foundListStream(
            records,
            [&table, revision](std::size_t from, std::size_t to, const std::function<void(const FoundRecord&)>& take) {
                return table.readRecords(revision, from, to, take);
            },
            {}, ZlibLevel::Fastest);
    } catch (const RecordsChanged&) {
        return false;
    }
    copy_->writeFile(TableName, stream);
    tableWritten_ = true;
    return true;
}

void RecoveryStore::writeInfo(const RecoveryInfo& info)
{
    open();
    RecoveryInfo written = info;
    // holdsTable comes from what this store wrote, not from the caller, so read() can tell a table
    // file that went missing from one never written.
    written.holdsTable = tableWritten_;
    copy_->writeFile(InfoName, recoveryInfoBytes(written));
}

void RecoveryStore::remove()
{
    if (lock_ < 0)
        return;
    // The folder is removed while the lock is still held, so no other instance takes a
    // half-removed copy as left; only then is the lock released.
    recovery_->remove(copy_->path().filename().string());
    ::close(lock_);
    lock_ = -1;
    copy_.reset();
}

std::filesystem::path recoveryRoot()
{
    return userStateFolder() / "recovery";
}

std::vector<LeftRecovery> findLeftRecoveries(const std::filesystem::path& root)
{
    std::vector<LeftRecovery> found;
    // No recovery folder means nothing was left: an empty list, not an error.
    const std::optional<PrivateFolder> recovery = openRoot(root, false);
    if (!recovery)
        return found;
    for (const std::string& name : recovery->entries()) {
        std::optional<PrivateFolder> copy;
        try {
            copy = recovery->subfolder(name, false);
        } catch (const Error&) {
            continue;  // a link or a file: nothing of the program's
        }
        if (!copy)
            continue;
        // A lock that cannot be taken belongs to a running instance, or the folder has no lock
        // file; either way the copy is not offered.
        const int lock = takeLock(*copy, false);
        if (lock < 0)
            continue;
        LeftRecovery left{copy->path(), {}};
        if (readInfo(copy->path(), left.info))
            found.push_back(std::move(left));
        ::close(lock);
    }
    std::sort(found.begin(), found.end(),
              [](const LeftRecovery& a, const LeftRecovery& b) { return a.info.savedAt > b.info.savedAt; });
    return found;
}

std::optional<ClaimedRecovery> ClaimedRecovery::claim(const std::filesystem::path& root, const LeftRecovery& left)
{
    // The folder is opened afresh by name under the same rules; a missing folder, a held lock or
    // unreadable info gives nothing.
    std::optional<PrivateFolder> recovery = openRoot(root, false);
    if (!recovery)
        return std::nullopt;
    std::optional<PrivateFolder> copy = recovery->subfolder(left.folder.filename().string(), false);
    if (!copy)
        return std::nullopt;
    const int lock = takeLock(*copy, false);
    if (lock < 0)
        return std::nullopt;
    // Read again under the lock: another instance may have restored and removed it meanwhile.
    RecoveryInfo info;
    if (!readInfo(copy->path(), info)) {
        ::close(lock);
        return std::nullopt;
    }
    return ClaimedRecovery(std::move(*recovery), std::move(*copy), lock, std::move(info));
}

ClaimedRecovery::ClaimedRecovery(PrivateFolder recovery, PrivateFolder copy, int lock, RecoveryInfo info)
    : recovery_(std::move(recovery)), copy_(std::move(copy)), lock_(lock), info_(std::move(info))
{
}

ClaimedRecovery::ClaimedRecovery(ClaimedRecovery&& other) noexcept
    : recovery_(std::move(other.recovery_)), copy_(std::move(other.copy_)), lock_(other.lock_),
      info_(std::move(other.info_))
{
    other.lock_ = -1;
}

ClaimedRecovery& ClaimedRecovery::operator=(ClaimedRecovery&& other) noexcept
{
    if (this != &other) {
        // The lock held so far is closed first, which lets that copy be listed as left again.
        if (lock_ >= 0)
            ::close(lock_);
        recovery_ = std::move(other.recovery_);
        copy_ = std::move(other.copy_);
        // exchange leaves -1 in other, so only this object closes the lock.
        lock_ = std::exchange(other.lock_, -1);
        info_ = std::move(other.info_);
    }
    return *this;
}

ClaimedRecovery::~ClaimedRecovery()
{
    if (lock_ >= 0)
        ::close(lock_);
}

RecoveredWork ClaimedRecovery::read() const
{
    RecoveredWork work;
    const auto damaged = [&work](const char* part, const std::string& reason) {
        work.damage.push_back(std::string(part) + ": " + reason);
    };
    // holdsFile refuses links, so a link in place of the text is reported as a missing file.
    if (!copy_.holdsFile(TextName)) {
        damaged("текст", "файла нет");
    } else {
        try {
            work.text = readFileBytes(copy_.path() / TextName);
        } catch (const Error& failure) {
            damaged("текст", failure.what());
        }
    }
    // A copy of an older run does not say whether it holds a table: none is no damage then.
    if (copy_.holdsFile(TableName)) {
        try {
            work.records = loadFoundList((copy_.path() / TableName).string());
        } catch (const Error& failure) {
            damaged("список найденных омографов", failure.what());
        }
    } else if (info_.holdsTable.value_or(false)) {
        damaged("список найденных омографов", "файла нет");
    } else {
        // No table was written and none was expected: an empty table, not damage.
        work.records.emplace();
    }
    return work;
}

void ClaimedRecovery::remove()
{
    if (lock_ < 0)
        return;
    // As in RecoveryStore::remove, the folder goes while the lock is held; the lock is released
    // whatever the removal achieved.
    recovery_.remove(copy_.path().filename().string());
    ::close(lock_);
    lock_ = -1;
}

} // namespace verbonik
