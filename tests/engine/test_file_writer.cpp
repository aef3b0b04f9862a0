#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/PreviousVersion.h"
#include "document/RawWrites.h"
#include "document/WriterProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <future>
#include <iterator>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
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

// The user's cache folder pointed at a fresh folder that any user may write, for the test's
// duration.
class CacheFolderForTest {
public:
    CacheFolderForTest()
    {
        if (const char* previous = std::getenv("XDG_CACHE_HOME"))
            saved_ = previous;
        ::chmod(folder_.path().c_str(), 0777);
        ::setenv("XDG_CACHE_HOME", folder_.path().c_str(), 1);
    }
    ~CacheFolderForTest()
    {
        if (saved_)
            ::setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }

    fs::path copies() const { return folder_.path() / "verbonik"; }
    std::size_t entries() const
    {
        std::error_code error;
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(copies(), error), fs::directory_iterator()));
    }

private:
    TempFolder folder_;
    std::optional<std::string> saved_;
};

std::string repeated(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// Root may create files anywhere: a writer that must not is run as another user then.
void becomeOrdinaryUser()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(3);
}

// Writes `bytes` into `file` in a child process that stops itself with `signal` after
// `budget` bytes written (none: it runs to the end). The child's id and its wait status.
std::pair<pid_t, int> writeInChild(const fs::path& file, const std::string& bytes, std::optional<std::size_t> budget,
                                   int signal, bool ordinaryUser)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (ordinaryUser)
            becomeOrdinaryUser();
        if (budget)
            interruptWritesAfter(*budget, signal);
        try {
            writeFileAtomically(file, bytes);
        } catch (const Error&) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, signal == SIGSTOP ? WUNTRACED : 0);
    return {child, status};
}

// The message of writing `bytes` into `file` where no file may grow beyond `limit` bytes.
std::string failureUnderSizeLimit(const fs::path& file, const std::string& bytes, rlim_t limit)
{
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string message;
    try {
        writeFileAtomically(file, bytes);
    } catch (const Error& failure) {
        message = failure.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return message;
}

std::vector<InterruptedWrite> interruptedWritesOf(const fs::path& file)
{
    std::vector<InterruptedWrite> found;
    for (const InterruptedWrite& write : interruptedWrites())
        if (write.original == file)
            found.push_back(write);
    return found;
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
    CacheFolderForTest cache;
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
    EXPECT_EQ(cache.entries(), 0u);  // the previous content was kept only while writing
}

TEST(FileWriter, NamesUpToTheFileSystemsLimitAreWrittenBothWays)
{
    CacheFolderForTest cache;
    TempFolder folder;
    const fs::path file = folder.write(repeated("я", 125) + ".txt", "старый");  // 254 bytes
    writeFileAtomically(file, "новый");
    EXPECT_EQ(readFileBytes(file), "новый");
    fs::create_hard_link(file, folder.path() / "ссылка");
    writeFileAtomically(file, "новейший");
    EXPECT_EQ(readFileBytes(folder.path() / "ссылка"), "новейший");
    EXPECT_EQ(folder.fileCount(), 2u);
    EXPECT_EQ(cache.entries(), 0u);
}

TEST(FileWriter, WritesInPlaceWhereNoFileCanBeCreatedBeside)
{
    CacheFolderForTest cache;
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
    const int status = writeInChild(file, "новый", std::nullopt, 0, true).second;
    ::chmod(shared.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFileBytes(file), "новый");
    EXPECT_EQ(folder.fileCount(), 1u);
    EXPECT_EQ(cache.entries(), 0u);
}

// The writer is killed at chosen steps of a write into the file itself, over a second hard
// link and in a folder where it may not create files: the file holds the old content, or the
// new, or a beginning of the new with the old content kept in the cache folder and listed for
// the file until it is reported.
TEST(FileWriter, AWriterKilledWhileWritingInPlaceLeavesTheOldOrTheNewContent)
{
    CacheFolderForTest cache;
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    const std::string before = repeated("старая строка книги\n", 150);
    const std::string after = repeated("новая строка книги, длиннее прежней\n", 150);
    std::mt19937 random(std::random_device{}());
    const auto anyOf = [&random](std::size_t from, std::size_t to) {
        return std::uniform_int_distribution<std::size_t>(from, to - 1)(random);
    };

    for (const bool lockedFolder : {false, true}) {
        const fs::path shelf = folder.path() / (lockedFolder ? "закрытая" : "открытая");
        fs::create_directory(shelf);
        // A line feed and blanks in the name: the leftover names the file exactly all the same.
        const fs::path file = shelf / "книга с\nпереводом строки.txt";
        const fs::path link = folder.path() / "вторая ссылка.txt";
        std::ofstream(file, std::ios::binary) << before;
        ::chmod(file.c_str(), 0666);
        if (!lockedFolder)
            fs::create_hard_link(file, link);

        // The writer writes the copy, then the file's path beside it, then the new content.
        const std::size_t kept = before.size() + file.string().size();
        const std::size_t total = kept + after.size();
        const std::vector<std::optional<std::size_t>> budgets = {
            0, anyOf(1, before.size()), before.size(), kept, kept + 1, kept + anyOf(2, after.size()),
            total - 1, std::nullopt};
        for (const auto& budget : budgets) {
            SCOPED_TRACE(testing::Message() << (lockedFolder ? "locked folder" : "hard link") << ", killed after "
                                            << (budget ? std::to_string(*budget) : "never") << " bytes");
            ::chmod(shelf.c_str(), 0755);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
            if (lockedFolder)
                ::chmod(shelf.c_str(), 0555);

            const int status = writeInChild(file, after, budget, SIGKILL, lockedFolder).second;
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
            EXPECT_EQ(killed, budget.has_value());
            const std::string now = readFileBytes(file);
            const std::vector<InterruptedWrite> leftovers = interruptedWritesOf(file);
            if (!killed) {
                EXPECT_EQ(now, after);
                EXPECT_TRUE(leftovers.empty());
            } else if (*budget < kept) {
                // Killed before the copy was complete: the file was not touched yet.
                EXPECT_EQ(now, before);
                EXPECT_TRUE(leftovers.empty());
            } else {
                EXPECT_EQ(now, after.substr(0, *budget - kept));
                ASSERT_EQ(leftovers.size(), 1u);
                EXPECT_EQ(readFileBytes(leftovers[0].copy), before);
                EXPECT_EQ(leftovers[0].copy.filename(), file.filename());
                markReported(leftovers[0]);
                EXPECT_TRUE(interruptedWritesOf(file).empty());
                EXPECT_EQ(readFileBytes(leftovers[0].copy), before);  // it stays where the notice says
            }
            // What the killed writer left unfinished has gone with the listing.
            EXPECT_EQ(cache.entries(), leftovers.size());
            if (!lockedFolder) {
                EXPECT_EQ(readFileBytes(link), now);
            }
            std::error_code error;
            fs::remove_all(cache.copies(), error);
        }
        ::chmod(shelf.c_str(), 0755);
        EXPECT_EQ(std::distance(fs::directory_iterator(shelf), fs::directory_iterator()), 1);
    }
}

TEST(FileWriter, ASaveRemovesTheTemporariesOfDeadWritersAndKeepsALiveOnes)
{
    TempFolder folder;
    const fs::path file = folder.write("книга.txt", "старый");
    const std::string text(20000, 'a');
    // A file of the user's own whose name looks like a temporary's.
    static const std::string UsersOwn = ".книга.txt.verbonik-копия";
    const auto temporaries = [&folder] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (const std::string name = entry.path().filename().string();
                name.starts_with(".книга.txt.verbonik-") && name != UsersOwn)
                names.push_back(name);
        return names;
    };

    // A writer frozen half-way, then one killed half-way (the first to write would remove a
    // dead one's temporary).
    const auto [live, stopped] = writeInChild(file, text, 100, SIGSTOP, false);
    const std::unique_ptr<const pid_t, void (*)(const pid_t*)> ending(&live, [](const pid_t* child) {
        ::kill(*child, SIGKILL);
        ::waitpid(*child, nullptr, 0);
    });
    ASSERT_TRUE(WIFSTOPPED(stopped));
    const auto [dead, killed] = writeInChild(file, text, 100, SIGKILL, false);
    ASSERT_TRUE(WIFSIGNALED(killed));
    const std::vector<std::string> left = temporaries();
    ASSERT_EQ(left.size(), 2u);
    std::string deadOne;
    std::string liveOne;
    for (const std::string& name : left)
        (name.starts_with(".книга.txt.verbonik-" + std::to_string(dead) + "-") ? deadOne : liveOne) = name;
    ASSERT_FALSE(deadOne.empty());
    ASSERT_FALSE(liveOne.empty());
    // Another file's temporary from the same dead writer, and the user's own file, stay.
    const std::string othersTemporary = ".другая.txt" + deadOne.substr(std::string(".книга.txt").size());
    folder.write(othersTemporary, "чужой");
    folder.write(UsersOwn, "своё");

    writeFileAtomically(file, "новый");
    EXPECT_EQ(temporaries(), std::vector<std::string>{liveOne});
    EXPECT_EQ(readFileBytes(file), "новый");

    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
    writeFileAtomically(file, "ещё новее");
    EXPECT_TRUE(temporaries().empty());
    EXPECT_TRUE(fs::exists(folder.path() / othersTemporary));
    EXPECT_TRUE(fs::exists(folder.path() / UsersOwn));
    EXPECT_EQ(folder.fileCount(), 3u);
}

TEST(FileWriter, AFailedWriteLeavesThePreviousFileAndSaysWhyInRussian)
{
    TempFolder folder;
    const fs::path file = folder.write("книга.txt", "хороший текст");
    const std::string message = failureUnderSizeLimit(file, "слишком длинный новый текст", 4);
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

TEST(FileWriter, AFailedWriteIntoTheFileItselfPutsThePreviousContentBack)
{
    CacheFolderForTest cache;
    TempFolder folder;
    const fs::path file = folder.write("книга.txt", "хороший текст");
    fs::create_hard_link(file, folder.path() / "ссылка.txt");
    // Room for the copy and its side file, not for the new content.
    const std::string message = failureUnderSizeLimit(file, repeated("слишком длинный новый текст ", 10), 100);
    EXPECT_EQ(message, "Не удалось записать файл \"" + file.string() + "\": файл слишком велик");
    EXPECT_EQ(readFileBytes(file), "хороший текст");
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_TRUE(interruptedWrites().empty());

    // Where the copy cannot be kept, the file is not touched.
    const fs::path blocked = folder.write("не папка", "");
    ::setenv("XDG_CACHE_HOME", blocked.c_str(), 1);
    try {
        writeFileAtomically(file, "новый");
        ADD_FAILURE();
    } catch (const Error& failure) {
        EXPECT_NE(std::string(failure.what()).find("не удалось сохранить копию его прежнего содержимого"),
                  std::string::npos);
    }
    EXPECT_EQ(readFileBytes(file), "хороший текст");
}

TEST(FileWriter, PiecesAreWrittenInOrderAndAFailingProducerLeavesThePreviousFile)
{
    TempFolder folder;
    const fs::path file = folder.write("дамп.xml", "старый");
    writeFileAtomically(file, [](const ByteSink& sink) {
        for (const char* piece : {"<a>", "", "текст", "</a>"})
            sink(piece);
    });
    EXPECT_EQ(readFileBytes(file), "<a>текст</a>");

    EXPECT_THROW(writeFileAtomically(file,
                                     [](const ByteSink& sink) {
                                         sink("начало");
                                         throw Error("не удалось");
                                     }),
                 Error);
    EXPECT_EQ(readFileBytes(file), "<a>текст</a>");
    EXPECT_EQ(folder.fileCount(), 1u);  // no temporary file left
}

TEST(FileWriter, ABatchGoesToDiskTogetherAndLeavesNoTemporaries)
{
    TempFolder folder;
    const fs::path kept = folder.write("часть_002.txt", "старая вторая");
    const fs::path linked = folder.write("часть_003.txt", "старая третья");
    const fs::path otherName = folder.path() / "ссылка.txt";
    fs::create_hard_link(linked, otherName);
    // A writer killed half-way through the first part left its temporary.
    const fs::path first = folder.path() / "часть_001.txt";
    const auto [dead, killed] = writeInChild(first, std::string(20000, 'a'), 100, SIGKILL, false);
    ASSERT_TRUE(WIFSIGNALED(killed));
    ASSERT_EQ(folder.fileCount(), 4u);

    writeFilesAtomically({{first, "первая"}, {kept, "вторая"}, {linked, "третья"}});
    EXPECT_EQ(readFileBytes(first), "первая");
    EXPECT_EQ(readFileBytes(kept), "вторая");
    // A file with another name is written in place, so both names see the new text.
    EXPECT_EQ(readFileBytes(otherName), "третья");
    EXPECT_EQ(folder.fileCount(), 4u);  // three parts and the link, no temporaries

    // A part that cannot be written: no part of the batch is replaced, no temporary stays.
    fs::create_directory(folder.path() / "часть_004.txt");
    EXPECT_THROW(writeFilesAtomically({{first, "новая первая"}, {folder.path() / "часть_004.txt", "четвёртая"}}),
                 Error);
    EXPECT_EQ(readFileBytes(first), "первая");
    EXPECT_EQ(folder.fileCount(), 5u);
}

// A pipe named as the file (as a device like /dev/null would be) is written into and stays a
// pipe, both on its own and in a batch.
TEST(FileWriter, APipeNamedAsTheFileIsWrittenIntoNotReplaced)
{
    TempFolder folder;
    const fs::path pipe = folder.path() / "канал";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto readPipe = [&pipe] {
        return std::async(std::launch::async, [&pipe] {
            std::ifstream in(pipe, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        });
    };

    auto read = readPipe();
    writeFileAtomically(pipe, "в канал");
    EXPECT_EQ(read.get(), "в канал");

    read = readPipe();
    writeFilesAtomically({{folder.path() / "часть_001.txt", "первая"}, {pipe, "в канал снова"}});
    EXPECT_EQ(read.get(), "в канал снова");

    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(readFileBytes(folder.path() / "часть_001.txt"), "первая");
    EXPECT_EQ(folder.fileCount(), 2u);  // the part and the pipe, no temporaries
}

// The copies of previous content are the user's alone, whatever the umask.
TEST(FileWriter, PreviousVersionsArePrivate)
{
    CacheFolderForTest cache;
    TempFolder folder;
    const fs::path file = folder.write("книга.txt", "прежний текст");
    ::chmod(file.c_str(), 0644);
    const mode_t saved = ::umask(022);
    const PreviousVersion previous = PreviousVersion::keep(file);
    ::umask(saved);
    EXPECT_EQ(modeOf(cache.copies()), 0700u);
    EXPECT_EQ(modeOf(previous.copy().parent_path()), 0700u);
    EXPECT_EQ(modeOf(previous.copy()), 0600u);
    fs::path where = previous.copy();
    where += ".where";
    EXPECT_EQ(modeOf(where), 0600u);
    EXPECT_EQ(readFileBytes(previous.copy()), "прежний текст");
    previous.discard();
    EXPECT_EQ(cache.entries(), 0u);
}

// A symbolic link in place of the cache folder, or of a copy's folder in it, is never
// followed: no copy is written through it and nothing is removed where it points; a write
// that needs the copy is refused with a message.
TEST(FileWriter, ALinkInPlaceOfTheCacheFolderIsNeverFollowed)
{
    CacheFolderForTest cache;
    TempFolder folder;
    const fs::path elsewhere = folder.path() / "elsewhere";
    fs::create_directory(elsewhere);
    // What a dead writer would leave: a copy cut short, which the listing removes.
    const std::string dead = "." + writerMark(WriterProcess{0x7ffffff0, 1}) + "-abcdef";
    fs::create_directory(elsewhere / dead);
    std::ofstream(elsewhere / dead / "книга.txt") << "чужое";
    fs::create_directory_symlink(elsewhere, cache.copies());

    const fs::path file = folder.write("книга.txt", "хороший текст");
    fs::create_hard_link(file, folder.path() / "ссылка.txt");
    try {
        writeFileAtomically(file, "новый");
        ADD_FAILURE();
    } catch (const Error& failure) {
        EXPECT_NE(std::string(failure.what()).find("символическая ссылка"), std::string::npos) << failure.what();
    }
    EXPECT_EQ(readFileBytes(file), "хороший текст");
    EXPECT_THROW(interruptedWrites(), Error);
    EXPECT_TRUE(fs::exists(elsewhere / dead / "книга.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);

    // In place of a copy's folder, inside a real cache folder.
    fs::remove(cache.copies());
    fs::create_directory(cache.copies());
    fs::create_directory_symlink(elsewhere / dead, cache.copies() / dead);
    EXPECT_TRUE(interruptedWrites().empty());
    EXPECT_TRUE(fs::exists(elsewhere / dead / "книга.txt"));
    EXPECT_TRUE(fs::is_symlink(cache.copies() / dead));
}

// A side file is a path: one longer than a path can be is damaged, not shown, and costs
// nothing to look at.
TEST(FileWriter, ASideFileLongerThanAPathIsNotShown)
{
    CacheFolderForTest cache;
    const std::string mark = writerMark(WriterProcess{0x7ffffff0, 1});
    for (const auto& [folder, where] : {std::pair<std::string, std::string>{mark + "-aaaaaa", "/книги/книга.txt"},
                                        {mark + "-bbbbbb", std::string(5 << 20, '/')}}) {
        fs::create_directories(cache.copies() / folder);
        std::ofstream(cache.copies() / folder / "книга.txt") << "прежний текст";
        std::ofstream(cache.copies() / folder / "книга.txt.where") << where;
    }
    const std::vector<InterruptedWrite> found = interruptedWrites();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].original, fs::path("/книги/книга.txt"));
    EXPECT_TRUE(fs::exists(cache.copies() / (mark + "-bbbbbb") / "книга.txt"));
}
