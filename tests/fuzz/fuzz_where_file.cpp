// The side file that names the original of a previous version kept in the cache folder, read
// when the program starts: the fuzzer's bytes stand as the side file of a dead writer's copy.
#include "Error.h"
#include "FuzzInput.h"
#include "document/PreviousVersion.h"
#include "document/WriterProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path sideFile()
{
    static const std::filesystem::path where = [] {
        char name[] = "/tmp/verbonik-fuzz-XXXXXX";
        const std::filesystem::path cache = ::mkdtemp(name);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        // No process has this id: the copy's writer is dead.
        const std::filesystem::path folder =
            cache / "verbonik" / (verbonik::writerMark(verbonik::WriterProcess{0x7ffffff0, 1}) + "-abcdef");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "книга.txt") << "прежний текст";
        return folder / "книга.txt.where";
    }();
    return where;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path where = sideFile();
    std::ofstream(where, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    try {
        verbonik::interruptedWrites();
    } catch (const verbonik::Error&) {
    }
    return 0;
}
