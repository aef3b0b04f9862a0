/*
 * Records and reads the sizes and modification times of the dictionaries an index was built from,
 * in a file beside the index. describeIndexSources makes the text that writeIndexSources stores
 * and readIndexSources gives back, so the two texts can be compared.
 */
#include "speech/IndexSources.h"

#include "document/FileBytes.h"
#include "document/FileWriter.h"

#include <chrono>
#include <system_error>

namespace verbonik {

std::filesystem::path indexSourcesPath(const std::filesystem::path& indexFile)
{
    return std::filesystem::path(indexFile).replace_extension(".sources");
}

std::string describeIndexSources(const Lines& dictionaries)
{
    std::string text;
    for (const auto& dictionary : dictionaries) {
        std::error_code failure;
        const std::filesystem::path path(dictionary);
        const auto size = std::filesystem::file_size(path, failure);
        // `failure` is reused: a missing file fails file_size, and a regular-file check that fails
        // also marks the entry unknown.
        const bool known = !failure && std::filesystem::is_regular_file(path, failure) && !failure;
        const auto modified = known ? std::filesystem::last_write_time(path, failure) : std::filesystem::file_time_type{};
        // The time is read only for a known file, and its own failure also falls back to dashes.
        if (known && !failure)
            text += std::to_string(size) + '\t' + std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count());
        else
            text += "-\t-";
        text += '\t' + dictionary + '\n';
    }
    return text;
}

std::optional<std::string> readIndexSources(const std::filesystem::path& indexFile)
{
    try {
        return readFileBytes(indexSourcesPath(indexFile));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void writeIndexSources(const std::filesystem::path& indexFile, const std::string& sources)
{
    writeFileAtomically(indexSourcesPath(indexFile), sources);
}

} // namespace verbonik
