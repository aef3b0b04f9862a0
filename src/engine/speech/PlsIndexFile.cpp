#include "speech/PlsIndexFile.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/ZlibStream.h"

namespace verbonik {

std::string indexFileBytes(const PLSIndex& index)
{
    return compressZlib(linesWithLineFeeds(index.lines()));
}

Lines indexFileLines(std::string_view bytes, const std::filesystem::path& path)
{
    std::string text;
    try {
        text = inflateZlib(bytes);
    } catch (const ZlibError& failure) {
        throw Error("Файл \"" + path.string() + "\" повреждён или не является индексом PLS-словарей (" +
                    failure.what() + ").");
    }
    return splitLines(text);
}

void saveIndexFile(const std::filesystem::path& path, const PLSIndex& index)
{
    writeFileAtomically(path, indexFileBytes(index));
}

Lines loadIndexFile(const std::filesystem::path& path)
{
    return indexFileLines(readFileBytes(path), path);
}

} // namespace verbonik
