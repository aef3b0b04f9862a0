#pragma once

#include "document/FileStamp.h"
#include "document/PrivateFolder.h"
#include "homographs/FoundTable.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// What a recovery copy needs besides the text and the table to bring the work back as it was.
struct RecoveryInfo {
    std::string documentPath;     // the file the text was read from
    std::string encodingCaption;  // the "Кодировка" menu's caption
    std::string savePath;         // the save dialog's file and filter entry
    int saveFilterIndex = 1;
    bool saveEnabled = false;     // "Сохранить" writes to savePath without asking
    bool readAsWindows1251 = false;
    std::string stressNotation;   // "capital", "plus" or "acute"; empty in older copies
    bool textUnsaved = false;
    bool tableUnsaved = false;
    std::int64_t currentRecord = -1;  // record index of the current record, -1 for none
    std::int64_t savedAt = 0;         // seconds since 1970
    // The file the text was last opened from or saved to, as it was then.
    std::string stampedPath;
    std::optional<FileStamp> documentStamp;
    // Whether the copy holds a table; set by the store (copies of older runs do not say).
    std::optional<bool> holdsTable;
};

// The recovery copy of one running program: a folder of its own below `root`, held by a lock
// that the system lets go when the process ends, however it ends. Every file goes in whole
// (written beside and renamed), the info last. The folders are the user's alone (0700, the
// files 0600), and a symbolic link in place of `root`, its parent or the copy's folder is
// refused, never followed. Nothing is created before the first write.
class RecoveryStore {
public:
    explicit RecoveryStore(std::filesystem::path root);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    void writeText(std::string_view text);
    void writeTable(const std::vector<FoundRecord>& records);
    // The table's `records` records read while the window's thread may change them (no copy of
    // them is made); false, with the former table file kept, when they changed from `revision`
    // meanwhile.
    bool writeTable(const FoundTable& table, std::uint64_t revision, std::size_t records);
    void writeInfo(const RecoveryInfo& info);
    // Nothing is left to recover: the folder goes (the program exits or all is saved).
    void remove();

private:
    void open();

    std::filesystem::path root_;
    std::optional<PrivateFolder> recovery_;
    std::optional<PrivateFolder> copy_;
    int lock_ = -1;
    bool tableWritten_ = false;
};

// A copy left by a program that no longer runs.
struct LeftRecovery {
    std::filesystem::path folder;
    RecoveryInfo info;
};

// The work read back from a copy. A file that is missing or cannot be read leaves its part
// empty and says so in `damage`; a copy is never taken for an empty text.
struct RecoveredWork {
    std::optional<std::string> text;
    std::optional<std::vector<FoundRecord>> records;
    std::vector<std::string> damage;  // one sentence per part that could not be read
};

// A left copy taken by this process: the copy's lock is held from the claim until the claim
// ends, so no other instance offers, restores or removes it meanwhile.
class ClaimedRecovery {
public:
    // Nothing when another process holds the copy or it is gone; throws Error when a symbolic
    // link stands in place of its folders.
    static std::optional<ClaimedRecovery> claim(const std::filesystem::path& root, const LeftRecovery& left);
    ClaimedRecovery(ClaimedRecovery&& other) noexcept;
    ClaimedRecovery& operator=(ClaimedRecovery&& other) noexcept;
    ~ClaimedRecovery();

    // The copy's info as read under the lock.
    const RecoveryInfo& info() const { return info_; }
    const std::filesystem::path& folder() const { return copy_.path(); }
    RecoveredWork read() const;
    // The copy goes; the lock is let go with it.
    void remove();

private:
    ClaimedRecovery(PrivateFolder recovery, PrivateFolder copy, int lock, RecoveryInfo info);

    PrivateFolder recovery_;
    PrivateFolder copy_;
    int lock_ = -1;
    RecoveryInfo info_;
};

// The folder of recovery copies: "recovery" in the user's state folder.
std::filesystem::path recoveryRoot();
// The copies below `root` whose program has ended, the newest first; folders still held by a
// running program, folders whose info was never written, and links are left alone. Throws
// Error when a symbolic link stands in place of `root` or its parent.
std::vector<LeftRecovery> findLeftRecoveries(const std::filesystem::path& root);

// The largest info file read: a few paths and numbers.
inline constexpr std::uintmax_t MaxRecoveryInfoSize = 1 << 20;
// The info file's bytes, and the info of a copy from them (false when they hold none).
std::string recoveryInfoBytes(const RecoveryInfo& info);
bool parseRecoveryInfo(std::string_view bytes, RecoveryInfo& info);

} // namespace verbonik
