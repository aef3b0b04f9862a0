#include "document/RecoveryStore.h"
#include "homographs/FoundTable.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace verbonik;

namespace {

std::vector<FoundRecord> someRecords()
{
    return {{true, "замок", "1", "на зАмок", 2}, {std::nullopt, "мука", "0", "мука и мука", std::nullopt}};
}

RecoveryInfo someInfo()
{
    RecoveryInfo info;
    info.documentPath = "/книги/Замок.txt";
    info.encodingCaption = "utf8";
    info.savePath = "/книги/Замок-ударения.txt";
    info.saveFilterIndex = 3;
    info.saveEnabled = true;
    info.readAsWindows1251 = true;
    info.textUnsaved = true;
    info.tableUnsaved = true;
    info.currentRecord = 1;
    return info;
}

} // namespace

TEST(RecoveryStore, ACopyOfAnEndedRunIsFoundWhole)
{
    TempFolder folder;
    // A child process writes a copy and dies without removing it, as a killed program would.
    const pid_t child = fork();
    if (child == 0) {
        RecoveryStore store(folder.path());
        store.writeText("Сторож открывал тяжёлый замОк.\n");
        store.writeTable(someRecords());
        store.writeInfo(someInfo());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const std::vector<LeftRecovery> left = findLeftRecoveries(folder.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(readRecoveredText(left[0]), "Сторож открывал тяжёлый замОк.\n");
    const std::vector<FoundRecord> records = readRecoveredTable(left[0]);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].phrase, "на зАмок");
    EXPECT_EQ(records[0].check, std::optional<bool>(true));
    EXPECT_EQ(records[1].count, std::nullopt);
    const RecoveryInfo& info = left[0].info;
    EXPECT_EQ(info.documentPath, "/книги/Замок.txt");
    EXPECT_EQ(info.savePath, "/книги/Замок-ударения.txt");
    EXPECT_EQ(info.saveFilterIndex, 3);
    EXPECT_TRUE(info.saveEnabled && info.readAsWindows1251 && info.textUnsaved && info.tableUnsaved);
    EXPECT_EQ(info.currentRecord, 1);

    removeLeftRecovery(left[0]);
    EXPECT_TRUE(findLeftRecoveries(folder.path()).empty());
}

TEST(RecoveryStore, TheTableIsReadFromTheLiveTableUnlessItChangesMeanwhile)
{
    TempFolder folder;
    const pid_t child = fork();
    if (child == 0) {
        FoundTable table;
        table.assign(someRecords());
        RecoveryStore store(folder.path());
        store.writeText("текст\n");
        // The revision the copy was asked for is gone: nothing is written over the former file.
        const bool stale = store.writeTable(table, table.revision() + 1, table.recordCount());
        const bool written = store.writeTable(table, table.revision(), table.recordCount());
        table.setCheck(1, false);
        store.writeInfo(someInfo());
        _exit(!stale && written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::vector<LeftRecovery> left = findLeftRecoveries(folder.path());
    ASSERT_EQ(left.size(), 1u);
    const std::vector<FoundRecord> records = readRecoveredTable(left[0]);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].phrase, "на зАмок");
    EXPECT_EQ(records[1].check, std::nullopt);
    removeLeftRecovery(left[0]);
}

TEST(RecoveryStore, ARunningProgramsCopyIsLeftAloneAndGoesWhenRemoved)
{
    TempFolder folder;
    RecoveryStore store(folder.path());
    // Nothing is made before the first write.
    EXPECT_EQ(folder.fileCount(), 0u);
    store.writeText("текст");
    store.writeInfo(someInfo());
    // This process holds the copy: it is nobody's leftover.
    EXPECT_TRUE(findLeftRecoveries(folder.path()).empty());
    EXPECT_EQ(folder.fileCount(), 1u);
    store.remove();
    EXPECT_EQ(folder.fileCount(), 0u);
}

TEST(RecoveryStore, ACopyWithoutItsInfoIsNotOfferedAndNewestComesFirst)
{
    TempFolder folder;
    const pid_t child = fork();
    if (child == 0) {
        RecoveryInfo older = someInfo();
        older.savedAt = 100;
        RecoveryStore first(folder.path() / "a");
        first.writeText("старый");
        first.writeInfo(older);
        RecoveryInfo newer = someInfo();
        newer.savedAt = 200;
        RecoveryStore second(folder.path() / "a");
        second.writeText("новый");
        second.writeInfo(newer);
        // Killed before its info was written: not whole, not offered.
        RecoveryStore third(folder.path() / "a");
        third.writeText("обрывок");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::vector<LeftRecovery> left = findLeftRecoveries(folder.path() / "a");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(readRecoveredText(left[0]), "новый");
    EXPECT_EQ(readRecoveredText(left[1]), "старый");
    EXPECT_TRUE(readRecoveredTable(left[0]).empty());
}
