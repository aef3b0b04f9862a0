#include "Error.h"
#include "document/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace verbonik;
namespace fs = std::filesystem;

namespace {

std::string failureOf(const fs::path& path)
{
    try {
        readFileBytes(path);
    } catch (const Error& failure) {
        return failure.what();
    }
    return "прочитан";
}

std::string mappingFailureOf(const fs::path& path)
{
    try {
        MappedFile mapped(path);
    } catch (const Error& failure) {
        return failure.what();
    }
    return "прочитан";
}

std::string notRegular(const fs::path& path)
{
    return "Файл \"" + path.string() + "\" не является обычным файлом.";
}

} // namespace

// What is not a regular file is refused before it is opened (a FIFO would wait for a writer
// for ever, a device would never end); an oversized file is refused from its size.
TEST(FileBytes, OnlyRegularFilesWithinTheLimitAreRead)
{
    ::alarm(20);  // a read that blocks ends the test as a failure instead of hanging it
    TempFolder folder;
    const fs::path fifo = folder.path() / "книга.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const fs::path socketPath = folder.path() / "гнездо";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    // Sparse: one byte over the limit costs no disk.
    const fs::path huge = folder.write("огромный.txt", "");
    fs::resize_file(huge, MaxReadableFileSize + 1);
    const fs::path link = folder.path() / "ссылка на канал.txt";
    fs::create_symlink(fifo, link);

    struct Case {
        const char* name;
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {"FIFO", fifo, notRegular(fifo)},
        {"link to a FIFO", link, notRegular(link)},
        {"folder", folder.path(), notRegular(folder.path())},
        {"device", "/dev/zero", notRegular("/dev/zero")},
        {"socket", socketPath, notRegular(socketPath)},
        {"oversized", huge, "Не удалось прочитать файл \"" + huge.string() + "\": файл больше 1 ГБ"},
        {"missing", folder.path() / "нет.txt",
         "Не удалось прочитать файл \"" + (folder.path() / "нет.txt").string() + "\": нет такого файла или папки"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.path), c.message);
        EXPECT_EQ(mappingFailureOf(c.path), c.message);  // a mapped file is refused the same way
    }
    ::close(listener);

    // A regular file, also through a link, is read whole.
    const fs::path book = folder.write("книга2.txt", std::string(200000, 'a') + "конец");
    fs::create_symlink(book, folder.path() / "ссылка.txt");
    EXPECT_EQ(readFileBytes(folder.path() / "ссылка.txt"), std::string(200000, 'a') + "конец");
    // Mapped, the same bytes; its memory given back, what was not released is still there.
    MappedFile mapped(folder.path() / "ссылка.txt");
    EXPECT_EQ(mapped.bytes(), std::string(200000, 'a') + "конец");
    mapped.release(100000);
    EXPECT_EQ(mapped.bytes().substr(100000), std::string(100000, 'a') + "конец");
    EXPECT_EQ(MappedFile(folder.write("пустой.txt", "")).bytes(), "");
    ::alarm(0);
}
