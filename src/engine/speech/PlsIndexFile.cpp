#include "speech/PlsIndexFile.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/ZlibStream.h"

#include <algorithm>
#include <unistd.h>

namespace verbonik {
namespace {

// Line breaks become line feeds in place (CR LF and CR alike), and the last line gets one.
void endLinesWithLineFeeds(std::string& text)
{
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r') {
            if (in + 1 < text.size() && text[in + 1] == '\n')
                continue;
            text[out++] = '\n';
        } else {
            text[out++] = text[in];
        }
    }
    text.resize(out);
    if (!text.empty() && text.back() != '\n')
        text += '\n';
}

std::string amountOfMemory(std::size_t bytes)
{
    return bytes >= (std::size_t{1} << 20) ? std::to_string(bytes >> 20) + " МБ" : std::to_string(bytes) + " байт";
}

} // namespace

std::string indexFileBytes(const PLSIndex& index)
{
    return compressZlib(index.text());
}

std::size_t indexMemoryLimit()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::size_t{1} << 30;
    return static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize);
}

PLSIndex indexFromFileBytes(std::string_view bytes, const std::filesystem::path& path, std::size_t memoryLimit)
{
    std::string text;
    std::size_t lines = 1;  // the last one may lack its line break
    try {
        inflateZlibInto(bytes, [&](std::string_view block) {
            // Every CR and LF may end a line: the count never falls short of the lines.
            lines += static_cast<std::size_t>(std::count_if(block.begin(), block.end(),
                                                            [](char c) { return c == '\n' || c == '\r'; }));
            // Room for the block and a last line feed, grown by doubling.
            std::size_t room = text.capacity();
            if (text.size() + block.size() + 1 > room)
                room = std::max(2 * room, text.size() + block.size() + 1);
            if (room + lines * PLSIndex::LineOverhead > memoryLimit)
                throw ZlibError("его строки заняли бы больше " + amountOfMemory(memoryLimit) + " памяти");
            text.reserve(room);
            text.append(block);
        });
    } catch (const ZlibError& failure) {
        throw Error("Файл \"" + path.string() + "\" повреждён или не является индексом PLS-словарей (" +
                    failure.what() + ").");
    }
    endLinesWithLineFeeds(text);
    return PLSIndex::fromText(std::move(text));
}

void saveIndexFile(const std::filesystem::path& path, const PLSIndex& index)
{
    writeFileAtomically(path, indexFileBytes(index));
}

PLSIndex loadIndexFile(const std::filesystem::path& path)
{
    return indexFromFileBytes(readFileBytes(path), path);
}

} // namespace verbonik
