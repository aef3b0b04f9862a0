/*
 * Reads and writes line lists of dictionary paths, and lists the files under a folder that have a
 * given extension.
 */
#include "speech/DictionaryList.h"

#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <string>

namespace verbonik {

Lines readDictionaryList(const std::filesystem::path& path)
{
    return parseDictionaryList(readFileBytes(path));
}

Lines parseDictionaryList(std::string_view bytes)
{
    // The mark is dropped before splitting, so the first entry holds the path alone.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return splitLines(bytes);
}

void writeDictionaryList(const std::filesystem::path& path, const Lines& entries)
{
    writeFileAtomically(path, linesWithLineFeeds(entries));
}

Lines findFilesRecursively(const std::filesystem::path& folder, std::string_view extension)
{
    namespace fs = std::filesystem;
    Lines found;
    std::error_code failure;
    // The error-code overloads do not throw: a folder that cannot be opened gives an empty list.
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, failure);
    for (; !failure && walk != fs::recursive_directory_iterator(); walk.increment(failure)) {
        std::error_code ignored;
        // A file whose type cannot be read counts as not regular and is left out.
        if (walk->is_regular_file(ignored) && equalIgnoringAsciiCase(walk->path().extension().string(), extension))
            found.push_back(walk->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace verbonik
