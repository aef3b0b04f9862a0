#include "document/FileBytes.h"

#include "Error.h"
#include "document/SystemError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace verbonik {
namespace {

std::string cannotRead(const std::filesystem::path& path, const std::string& reason)
{
    return "Не удалось прочитать файл \"" + path.string() + "\": " + reason;
}

} // namespace

std::string readFileBytes(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw Error(cannotRead(path, "это папка"));

    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(cannotRead(path, systemErrorText(errno)));

    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > MaxReadableFileSize)
        throw Error(cannotRead(path, "файл больше 1 ГБ"));

    std::string bytes;
    if (!error)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > MaxReadableFileSize)
            throw Error(cannotRead(path, "файл больше 1 ГБ"));
    }
    if (in.bad())
        throw Error(cannotRead(path, systemErrorText(errno)));
    return bytes;
}

} // namespace verbonik
