#include "speech/PlsIndexFile.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/ZlibStream.h"

namespace verbonik {

std::string indexFileBytes(const PLSIndex& index)
{
    std::size_t size = 0;
    for (const std::string& line : index.lines())
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& line : index.lines()) {
        text += line;
        text += '\n';
    }
    return compressZlib(text);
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
