// The writer honours write permission and keeps a replaced file's owner and group. Root may
// write anything, so the writes run in a child process as the user nobody where the tests run
// as root.
#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace verbonik;
namespace fs = std::filesystem;

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

enum Outcome { Written = 0, RefusedAsReadOnly = 1, OtherFailure = 2, NoUser = 3 };

// Runs `write` as an ordinary user: nobody where the test runs as root, else the test's user.
// Its cache folder (where a file written in place keeps its previous content) is one it may
// write.
Outcome writeAsOrdinaryUser(const std::function<void()>& write)
{
    TempFolder cache;
    ::chmod(cache.path().c_str(), 0777);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0))
            ::_exit(NoUser);
        try {
            write();
        } catch (const ReadOnlyFileError&) {
            ::_exit(RefusedAsReadOnly);
        } catch (const Error&) {
            ::_exit(OtherFailure);
        }
        ::_exit(Written);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : OtherFailure;
}

struct stat statusOf(const fs::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// A folder the ordinary user may write into; its files the user's own unless changed.
class UserFolder {
public:
    UserFolder() { own(folder_.path()); }
    fs::path write(const std::string& name, const std::string& bytes, mode_t mode) const
    {
        const fs::path file = folder_.write(name, bytes);
        own(file);
        ::chmod(file.c_str(), mode);
        return file;
    }
    const fs::path& path() const { return folder_.path(); }

private:
    static void own(const fs::path& path)
    {
        if (::geteuid() == 0)
            EXPECT_EQ(::chown(path.c_str(), Nobody, NoGroup), 0);
    }
    TempFolder folder_;
};

} // namespace

TEST(WriteRights, AFileWithoutWritePermissionIsRefusedAndKept)
{
    UserFolder folder;
    const fs::path readOnly = folder.write("книга.txt", "прежний текст", 0444);
    EXPECT_EQ(writeAsOrdinaryUser([&] { writeFileAtomically(readOnly, "новый текст"); }), RefusedAsReadOnly);
    EXPECT_EQ(readFileBytes(readOnly), "прежний текст");
    EXPECT_EQ(statusOf(readOnly).st_mode & 07777, 0444u);
    // In a batch, no part is replaced; the message names the file.
    const fs::path first = folder.write("часть_001.txt", "первая", 0644);
    EXPECT_EQ(writeAsOrdinaryUser([&] { writeFilesAtomically({{first, "новая"}, {readOnly, "новый"}}); }),
              RefusedAsReadOnly);
    EXPECT_EQ(readFileBytes(first), "первая");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
    try {
        throw ReadOnlyFileError(readOnly);
    } catch (const Error& failure) {
        EXPECT_EQ(std::string(failure.what()), "Файл \"" + readOnly.string() + "\" только для чтения: записать его нельзя.");
    }
    // A file the user may write is written as before.
    const fs::path writable = folder.write("своя.txt", "старый", 0640);
    EXPECT_EQ(writeAsOrdinaryUser([&] { writeFileAtomically(writable, "новый"); }), Written);
    EXPECT_EQ(readFileBytes(writable), "новый");
    EXPECT_EQ(statusOf(writable).st_mode & 07777, 0640u);
}

TEST(WriteRights, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of another owner need root to be made: skipped when not run as root";
    UserFolder folder;
    // Root's file in the user's folder: the user may not write it, so it is not replaced.
    const fs::path rootsFile = folder.write("чужой.txt", "root", 0644);
    ASSERT_EQ(::chown(rootsFile.c_str(), 0, 0), 0);
    EXPECT_EQ(writeAsOrdinaryUser([&] { writeFileAtomically(rootsFile, "user"); }), RefusedAsReadOnly);
    EXPECT_EQ(readFileBytes(rootsFile), "root");
    EXPECT_EQ(statusOf(rootsFile).st_uid, 0u);

    // Root's file the user's group may write: written, and it stays root's, in its group.
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "one file");
        const fs::path shared = folder.write(batch ? "общий_001.txt" : "общий.txt", "прежний", 0664);
        ASSERT_EQ(::chown(shared.c_str(), 0, NoGroup), 0);
        EXPECT_EQ(writeAsOrdinaryUser([&] {
                      if (batch)
                          writeFilesAtomically({{shared, "новый"}});
                      else
                          writeFileAtomically(shared, "новый");
                  }),
                  Written);
        EXPECT_EQ(readFileBytes(shared), "новый");
        EXPECT_EQ(statusOf(shared).st_uid, 0u);
        EXPECT_EQ(statusOf(shared).st_gid, NoGroup);
        EXPECT_EQ(statusOf(shared).st_mode & 07777, 0664u);
    }
}
