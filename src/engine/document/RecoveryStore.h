#pragma once

#include "homographs/FoundTable.h"

#include <cstdint>
#include <filesystem>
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
    bool textUnsaved = false;
    bool tableUnsaved = false;
    std::int64_t currentRecord = -1;  // record index of the current record, -1 for none
    std::int64_t savedAt = 0;         // seconds since 1970
};

// The recovery copy of one running program: a folder of its own below `root`, held by a lock
// that the system lets go when the process ends, however it ends. Every file goes in whole
// (written beside and renamed), the info last. Nothing is created before the first write.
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
    std::filesystem::path folder_;
    int lock_ = -1;
};

// A copy left by a program that no longer runs.
struct LeftRecovery {
    std::filesystem::path folder;
    RecoveryInfo info;
};

// The folder of recovery copies: "recovery" in the user's state folder.
std::filesystem::path recoveryRoot();
// The copies below `root` whose program has ended, the newest first; folders still held by a
// running program, and folders whose info was never written, are left alone.
std::vector<LeftRecovery> findLeftRecoveries(const std::filesystem::path& root);
std::string readRecoveredText(const LeftRecovery& left);
// Empty when the table was never written.
std::vector<FoundRecord> readRecoveredTable(const LeftRecovery& left);
void removeLeftRecovery(const LeftRecovery& left);

} // namespace verbonik
