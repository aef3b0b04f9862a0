#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace verbonik;
namespace fs = std::filesystem;

namespace {

mode_t modeOf(const fs::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(FileWriter, WritesTheTargetOfASymbolicLink)
{
    TempFolder folder;
    const fs::path real = folder.write("книги/книга.txt", "старый");
    const fs::path link = folder.path() / "ссылка.txt";
    fs::create_symlink("книги/книга.txt", link);
    writeFileAtomically(link, "новый");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFileBytes(real), "новый");

    // A dangling link: its target is created.
    const fs::path dangling = folder.path() / "висячая.txt";
    fs::create_symlink("нет.txt", dangling);
    writeFileAtomically(dangling, "текст");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(readFileBytes(folder.path() / "нет.txt"), "текст");
}

TEST(FileWriter, KeepsRightsAndHardLinks)
{
    TempFolder folder;
    const fs::path secret = folder.write("личное.txt", "старый");
    ::chmod(secret.c_str(), 0600);
    writeFileAtomically(secret, "новый");
    EXPECT_EQ(modeOf(secret), 0600u);
    EXPECT_EQ(readFileBytes(secret), "новый");

    const fs::path other = folder.path() / "вторая ссылка.txt";
    fs::create_hard_link(secret, other);
    writeFileAtomically(secret, "общий");
    EXPECT_EQ(readFileBytes(other), "общий");
    EXPECT_EQ(fs::hard_link_count(secret), 2u);
}

TEST(FileWriter, WritesInPlaceWhereNoFileCanBeCreatedBeside)
{
    TempFolder folder;
    const fs::path shared = folder.path() / "общая";
    fs::create_directory(shared);
    const fs::path file = shared / "файл.txt";
    {
        std::ofstream(file) << "старый";
    }
    ::chmod(file.c_str(), 0666);
    ::chmod(shared.c_str(), 0555);
    ::chmod(folder.path().c_str(), 0755);
    // Root may create files anywhere: the writing is done as another user then.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        try {
            writeFileAtomically(file, "новый");
        } catch (const Error&) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(shared.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFileBytes(file), "новый");
    EXPECT_EQ(folder.fileCount(), 1u);
}

TEST(FileWriter, AFailedWriteLeavesThePreviousFileAndSaysWhyInRussian)
{
    TempFolder folder;
    const fs::path file = folder.write("книга.txt", "хороший текст");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string message;
    try {
        writeFileAtomically(file, "слишком длинный новый текст");
    } catch (const Error& failure) {
        message = failure.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(message, "Не удалось записать файл \"" + file.string() + "\": файл слишком велик");
    EXPECT_EQ(readFileBytes(file), "хороший текст");
    EXPECT_EQ(folder.fileCount(), 1u);  // no temporary file left

    try {
        writeFileAtomically(folder.path() / "нет" / "файл.txt", "x");
        ADD_FAILURE();
    } catch (const Error& failure) {
        EXPECT_NE(std::string(failure.what()).find("нет такого файла или папки"), std::string::npos);
    }
    try {
        readFileBytes(folder.path() / "нет.txt");
        ADD_FAILURE();
    } catch (const Error& failure) {
        EXPECT_NE(std::string(failure.what()).find("нет такого файла или папки"), std::string::npos);
    }
}
