#include "speech/PartBatch.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "document/FileLock.h"
#include "document/FileWriter.h"
#include "speech/SpeechParts.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace verbonik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ManifestStart = "verbonik parts\n";
constexpr std::string_view Writing = "state writing\n";
constexpr std::string_view Complete = "state complete\n";
// A manifest is a few lines; anything larger is not one.
constexpr std::uintmax_t ManifestLimit = 4096;

std::string baseName(const fs::path& chosen)
{
    fs::path base = chosen.filename();
    base.replace_extension();
    return base.string();
}

fs::path folderOf(const fs::path& chosen)
{
    return chosen.has_parent_path() ? chosen.parent_path() : fs::path(".");
}

std::string manifestBytes(std::string_view state, std::size_t count)
{
    return std::string(ManifestStart) + std::string(state) + "count " + std::to_string(count) + "\n";
}

// True when the manifest of the name says its last batch was never completed.
bool earlierBatchCutShort(const fs::path& manifest)
{
    std::error_code error;
    if (!fs::is_regular_file(manifest, error) || fs::file_size(manifest, error) > ManifestLimit)
        return false;
    try {
        const std::string bytes = readFileBytes(manifest);
        return bytes.rfind(ManifestStart, 0) == 0 && bytes.find(Writing) != std::string::npos;
    } catch (const Error&) {
        return false;
    }
}

// The number of a part file of `base` ("B_007.txt" → 7, as partFileName writes it); 0 for any
// other name, the whole-text file B_000.txt included.
int partNumber(const std::string& name, const std::string& base)
{
    const std::string prefix = base + "_";
    constexpr std::string_view Extension = ".txt";
    if (name.size() <= prefix.size() + Extension.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - Extension.size(), Extension.size(), Extension) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - Extension.size());
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    const int number = std::stoi(digits);
    return partFileName(base + Extension.data(), number).string() == name ? number : 0;
}

// The name's parts numbered above `count`, left by an earlier run, go, and so do the
// temporaries a killed run left for them.
void removePartsAbove(const fs::path& chosen, std::size_t count)
{
    const std::string base = baseName(chosen);
    const auto above = [&base, count](std::string_view name) {
        const int number = partNumber(std::string(name), base);
        return number > 0 && static_cast<std::size_t>(number) > count;
    };
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(chosen), error))
        if (above(entry.path().filename().string()) && !entry.is_directory(error))
            ::unlink(entry.path().c_str());
    removeStaleTemporaries(folderOf(chosen), above);
}


} // namespace

fs::path partManifestPath(const fs::path& chosen)
{
    return folderOf(chosen) / ("." + baseName(chosen) + ".parts");
}

std::string partsCutShortMessage(const std::string& name)
{
    return "Части «" + name +
           "» записаны не полностью: прошлая запись частей была прервана, и в папке могли остаться части "
           "разных записей. Теперь все части записаны заново, лишние удалены.";
}

WrittenParts writePartBatch(const fs::path& chosen, std::vector<std::string> partBytes)
{
    WrittenParts written;
    if (partBytes.empty())
        return written;
    // The folder is held while the batch is written: two runs splitting into one folder at once
    // (two windows, two scripts) take turns, so the folder ends with one run's parts whole.
    const FileLock turn(folderOf(chosen), O_RDONLY | O_DIRECTORY, std::chrono::minutes(10));
    const fs::path manifest = partManifestPath(chosen);
    if (earlierBatchCutShort(manifest))
        written.earlierRunCutShort = partsCutShortMessage(baseName(chosen));
    std::vector<FileToWrite> files;
    files.reserve(partBytes.size());
    for (std::size_t n = 0; n < partBytes.size(); ++n) {
        files.push_back({partFileName(chosen, static_cast<int>(n) + 1), std::move(partBytes[n])});
        written.files.push_back(files.back().path);
    }
    writeFileAtomically(manifest, manifestBytes(Writing, files.size()));
    writeFilesAtomically(files);
    removePartsAbove(chosen, files.size());
    writeFileAtomically(manifest, manifestBytes(Complete, files.size()));
    return written;
}

} // namespace verbonik
