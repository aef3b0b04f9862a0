#include "document/RecoveryStore.h"
#include "homographs/FoundTable.h"
#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileStamp.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <fstream>
#include <sys/stat.h>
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
    info.stressNotation = "plus";
    info.textUnsaved = true;
    info.tableUnsaved = true;
    info.currentRecord = 1;
    return info;
}

// A child process writes a whole copy below `root` and ends without removing it, as a killed
// program would.
void leaveCopy(const std::filesystem::path& root)
{
    const pid_t child = fork();
    if (child == 0) {
        RecoveryStore store(root);
        store.writeText("Сторож открывал тяжёлый замОк.\n");
        store.writeTable(someRecords());
        store.writeInfo(someInfo());
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The exit code of `test` run in a child process.
int inChild(const std::function<int()>& test)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(test());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    std::optional<ClaimedRecovery> claimed = ClaimedRecovery::claim(folder.path(), left[0]);
    ASSERT_TRUE(claimed);
    const RecoveredWork work = claimed->read();
    EXPECT_TRUE(work.damage.empty());
    EXPECT_EQ(work.text, std::optional<std::string>("Сторож открывал тяжёлый замОк.\n"));
    ASSERT_TRUE(work.records);
    const std::vector<FoundRecord>& records = *work.records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].phrase, "на зАмок");
    EXPECT_EQ(records[0].check, std::optional<bool>(true));
    EXPECT_EQ(records[1].count, std::nullopt);
    const RecoveryInfo& info = left[0].info;
    EXPECT_EQ(info.documentPath, "/книги/Замок.txt");
    EXPECT_EQ(info.savePath, "/книги/Замок-ударения.txt");
    EXPECT_EQ(info.saveFilterIndex, 3);
    EXPECT_EQ(info.stressNotation, "plus");
    EXPECT_TRUE(info.saveEnabled && info.readAsWindows1251 && info.textUnsaved && info.tableUnsaved);
    EXPECT_EQ(info.currentRecord, 1);
    EXPECT_EQ(info.holdsTable, std::optional<bool>(true));

    claimed->remove();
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
    std::optional<ClaimedRecovery> claimed = ClaimedRecovery::claim(folder.path(), left[0]);
    ASSERT_TRUE(claimed);
    const std::optional<std::vector<FoundRecord>> records = claimed->read().records;
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].phrase, "на зАмок");
    EXPECT_EQ((*records)[1].check, std::nullopt);
    claimed->remove();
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
    const RecoveredWork newest = ClaimedRecovery::claim(folder.path() / "a", left[0])->read();
    EXPECT_EQ(newest.text, std::optional<std::string>("новый"));
    // Written without a table, and saying so: an empty table, no damage.
    ASSERT_TRUE(newest.records);
    EXPECT_TRUE(newest.records->empty());
    EXPECT_TRUE(newest.damage.empty());
    EXPECT_EQ(ClaimedRecovery::claim(folder.path() / "a", left[1])->read().text, std::optional<std::string>("старый"));
}

// Two instances started at once: the one that takes the copy holds it from the question to
// the end of the restore; the other neither lists nor takes it, and finds nothing afterwards.
TEST(RecoveryStore, ACopyIsTakenByOneInstanceOnly)
{
    TempFolder folder;
    leaveCopy(folder.path());
    const std::vector<LeftRecovery> left = findLeftRecoveries(folder.path());
    ASSERT_EQ(left.size(), 1u);
    std::optional<ClaimedRecovery> claimed = ClaimedRecovery::claim(folder.path(), left[0]);
    ASSERT_TRUE(claimed);
    const auto otherInstance = [&] {
        return findLeftRecoveries(folder.path()).empty() && !ClaimedRecovery::claim(folder.path(), left[0]) ? 0 : 1;
    };
    EXPECT_EQ(inChild(otherInstance), 0);
    EXPECT_TRUE(claimed->read().text);
    claimed->remove();
    EXPECT_EQ(inChild(otherInstance), 0);
    EXPECT_EQ(folder.fileCount(), 0u);
}

// A copy whose files are gone is damaged: what is there comes back, a missing text is never an
// empty one.
TEST(RecoveryStore, AMissingFileIsDamageNeverAnEmptyPart)
{
    TempFolder folder;
    leaveCopy(folder.path());
    const std::vector<LeftRecovery> left = findLeftRecoveries(folder.path());
    ASSERT_EQ(left.size(), 1u);
    std::filesystem::remove(left[0].folder / "text.txt");
    RecoveredWork work = ClaimedRecovery::claim(folder.path(), left[0])->read();
    EXPECT_FALSE(work.text);
    ASSERT_TRUE(work.records);
    EXPECT_EQ(work.records->size(), 2u);
    EXPECT_EQ(work.damage, std::vector<std::string>{"текст: файла нет"});

    std::filesystem::remove(left[0].folder / "table.omo");
    work = ClaimedRecovery::claim(folder.path(), left[0])->read();
    EXPECT_FALSE(work.text);
    EXPECT_FALSE(work.records);
    EXPECT_EQ(work.damage.size(), 2u);
}

// The info file is read as every outside file is: a FIFO or an oversized file in its place is
// no copy, and the listing never waits for a writer.
TEST(RecoveryStore, AFifoOrAHugeFileInPlaceOfTheInfoIsSkippedAtOnce)
{
    TempFolder folder;
    for (const char* name : {"fifo", "huge"}) {
        const std::filesystem::path copy = folder.path() / name;
        std::filesystem::create_directory(copy);
        std::ofstream(copy / "lock");
        std::ofstream(copy / "text.txt") << "текст";
    }
    ASSERT_EQ(::mkfifo((folder.path() / "fifo" / "info.xml").c_str(), 0600), 0);
    {
        std::ofstream huge(folder.path() / "huge" / "info.xml");
        huge << "<recovery document=\"" << std::string(MaxRecoveryInfoSize, 'x') << "\"/>";
    }
    leaveCopy(folder.path());
    // A listing that waited on the FIFO would be ended by the alarm and fail the test.
    const int listed = inChild([&] {
        ::alarm(20);
        return static_cast<int>(findLeftRecoveries(folder.path()).size());
    });
    EXPECT_EQ(listed, 1);
}

TEST(RecoveryStore, CopiesArePrivateWhateverTheUmask)
{
    TempFolder folder;
    const std::filesystem::path root = folder.path() / "state" / "verbonik" / "recovery";
    const mode_t saved = ::umask(022);
    {
        RecoveryStore store(root);
        store.writeText("текст");
        store.writeTable(someRecords());
        store.writeInfo(someInfo());
        EXPECT_EQ(modeOf(root.parent_path()), 0700u);
        EXPECT_EQ(modeOf(root), 0700u);
        std::size_t copies = 0;
        for (const auto& copy : std::filesystem::directory_iterator(root)) {
            ++copies;
            EXPECT_EQ(modeOf(copy.path()), 0700u);
            for (const char* name : {"lock", "text.txt", "table.omo", "info.xml"})
                EXPECT_EQ(modeOf(copy.path() / name), 0600u) << name;
        }
        EXPECT_EQ(copies, 1u);
    }
    ::umask(saved);
}

// A symbolic link in place of the program's folder, the recovery folder or a copy's folder is
// refused with a message and never followed: nothing is written or removed where it points.
TEST(RecoveryStore, ALinkInPlaceOfAFolderIsNeverFollowed)
{
    TempFolder folder;
    const std::filesystem::path elsewhere = folder.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const std::filesystem::path state = folder.path() / "state";
    std::filesystem::create_directory(state);
    for (const std::filesystem::path& linked : {state / "verbonik", state / "verbonik" / "recovery"}) {
        std::filesystem::remove_all(state / "verbonik");
        if (linked != state / "verbonik")
            std::filesystem::create_directory(state / "verbonik");
        std::filesystem::create_directory_symlink(elsewhere, linked);
        RecoveryStore store(state / "verbonik" / "recovery");
        try {
            store.writeText("текст");
            ADD_FAILURE() << linked;
        } catch (const Error& failure) {
            EXPECT_NE(std::string(failure.what()).find("символическая ссылка"), std::string::npos) << failure.what();
        }
        EXPECT_THROW(findLeftRecoveries(state / "verbonik" / "recovery"), Error);
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << linked;
    }

    // A copy's folder that is a link to another run's copy is not offered, nor removed through.
    std::filesystem::remove_all(state / "verbonik");
    const std::filesystem::path root = state / "verbonik" / "recovery";
    leaveCopy(elsewhere);
    const std::filesystem::path target = std::filesystem::directory_iterator(elsewhere)->path();
    leaveCopy(root);
    std::filesystem::create_directory_symlink(target, root / "123-456-0");
    const std::vector<LeftRecovery> left = findLeftRecoveries(root);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0].folder.filename(), "123-456-0");
    ClaimedRecovery::claim(root, left[0])->remove();
    EXPECT_TRUE(std::filesystem::exists(target / "text.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(root / "123-456-0"));
}

TEST(RecoveryStore, TheInfoKeepsTheStampOfTheDocumentsFile)
{
    RecoveryInfo info = someInfo();
    info.stampedPath = "/книги/Замок.txt";
    info.documentStamp = FileStamp{1, 2, 3, 1700000000123456789, 0xFFFFFFFFFFFFFFFFull};
    info.holdsTable = false;
    TempFolder folder;
    {
        RecoveryStore store(folder.path());
        store.writeInfo(info);
        const std::filesystem::path copy = std::filesystem::directory_iterator(folder.path())->path();
        RecoveryInfo read;
        ASSERT_TRUE(parseRecoveryInfo(readFileBytes(copy / "info.xml"), read));
        EXPECT_EQ(read.stampedPath, info.stampedPath);
        EXPECT_EQ(read.documentStamp, info.documentStamp);
        EXPECT_EQ(read.holdsTable, std::optional<bool>(false));
    }
    RecoveryInfo none;
    EXPECT_FALSE(parseRecoveryInfo("<other/>", none));
    EXPECT_FALSE(parseRecoveryInfo("", none));
}
