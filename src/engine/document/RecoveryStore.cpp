#include "document/RecoveryStore.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/UserFolders.h"
#include "review/FoundListFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace verbonik {

namespace {

constexpr const char* LockName = "lock";
constexpr const char* TextName = "text.txt";
constexpr const char* TableName = "table.omo";
constexpr const char* InfoName = "info.xml";

// Opens (creating) the lock file of a folder and takes its lock without waiting; -1 when
// another process holds it or it cannot be opened.
int takeLock(const std::filesystem::path& folder, bool create)
{
    const int fd = ::open((folder / LockName).c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string infoXml(const RecoveryInfo& info)
{
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("recovery");
    node.append_attribute("document") = info.documentPath.c_str();
    node.append_attribute("encoding") = info.encodingCaption.c_str();
    node.append_attribute("savePath") = info.savePath.c_str();
    node.append_attribute("saveFilter") = info.saveFilterIndex;
    node.append_attribute("saveEnabled") = info.saveEnabled;
    node.append_attribute("windows1251") = info.readAsWindows1251;
    node.append_attribute("textUnsaved") = info.textUnsaved;
    node.append_attribute("tableUnsaved") = info.tableUnsaved;
    node.append_attribute("currentRecord") = static_cast<long long>(info.currentRecord);
    node.append_attribute("savedAt") = static_cast<long long>(info.savedAt);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool readInfo(const std::filesystem::path& file, RecoveryInfo& info)
{
    pugi::xml_document document;
    if (!document.load_file(file.c_str()))
        return false;
    const pugi::xml_node node = document.child("recovery");
    if (!node)
        return false;
    info.documentPath = node.attribute("document").as_string();
    info.encodingCaption = node.attribute("encoding").as_string();
    info.savePath = node.attribute("savePath").as_string();
    info.saveFilterIndex = std::clamp(node.attribute("saveFilter").as_int(1), 1, 4);
    info.saveEnabled = node.attribute("saveEnabled").as_bool();
    info.readAsWindows1251 = node.attribute("windows1251").as_bool();
    info.textUnsaved = node.attribute("textUnsaved").as_bool();
    info.tableUnsaved = node.attribute("tableUnsaved").as_bool();
    info.currentRecord = node.attribute("currentRecord").as_llong(-1);
    info.savedAt = node.attribute("savedAt").as_llong();
    return true;
}

} // namespace

RecoveryStore::RecoveryStore(std::filesystem::path root) : root_(std::move(root)) {}

RecoveryStore::~RecoveryStore()
{
    if (lock_ >= 0)
        ::close(lock_);
}

void RecoveryStore::open()
{
    if (lock_ >= 0)
        return;
    std::error_code error;
    std::filesystem::create_directories(root_, error);
    // The process id and the time tell this run's folder apart from an earlier run's with the
    // same id; the lock, not the name, says whether the run is still going.
    static std::atomic<unsigned> made{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    folder_ = root_ / (std::to_string(::getpid()) + "-" +
                       std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
                       std::to_string(made++));
    std::filesystem::create_directories(folder_, error);
    lock_ = takeLock(folder_, true);
    if (lock_ < 0)
        throw Error("Не удалось создать папку копии для восстановления " + folder_.string() + ": " +
                    std::strerror(errno));
}

void RecoveryStore::writeText(std::string_view text)
{
    open();
    writeFileAtomically(folder_ / TextName, text);
}

void RecoveryStore::writeTable(const std::vector<FoundRecord>& records)
{
    open();
    // Rewritten after every bulk change and read back only by this program: speed over size.
    saveFoundList((folder_ / TableName).string(), records, {}, ZlibLevel::Fastest);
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
    writeFileAtomically(folder_ / TableName, stream);
    return true;
}

void RecoveryStore::writeInfo(const RecoveryInfo& info)
{
    open();
    writeFileAtomically(folder_ / InfoName, infoXml(info));
}

void RecoveryStore::remove()
{
    if (lock_ < 0)
        return;
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
    ::close(lock_);
    lock_ = -1;
}

std::filesystem::path recoveryRoot()
{
    return userStateFolder() / "recovery";
}

std::vector<LeftRecovery> findLeftRecoveries(const std::filesystem::path& root)
{
    std::vector<LeftRecovery> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (!entry.is_directory(error))
            continue;
        const int lock = takeLock(entry.path(), false);
        if (lock < 0)
            continue;
        LeftRecovery left{entry.path(), {}};
        if (readInfo(entry.path() / InfoName, left.info))
            found.push_back(std::move(left));
        ::close(lock);
    }
    std::sort(found.begin(), found.end(),
              [](const LeftRecovery& a, const LeftRecovery& b) { return a.info.savedAt > b.info.savedAt; });
    return found;
}

std::string readRecoveredText(const LeftRecovery& left)
{
    const std::filesystem::path file = left.folder / TextName;
    std::error_code error;
    return std::filesystem::exists(file, error) ? readFileBytes(file) : std::string();
}

std::vector<FoundRecord> readRecoveredTable(const LeftRecovery& left)
{
    const std::filesystem::path file = left.folder / TableName;
    std::error_code error;
    return std::filesystem::exists(file, error) ? loadFoundList(file.string()) : std::vector<FoundRecord>();
}

void removeLeftRecovery(const LeftRecovery& left)
{
    std::error_code error;
    std::filesystem::remove_all(left.folder, error);
}

} // namespace verbonik
