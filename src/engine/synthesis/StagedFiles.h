#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace verbonik {

// Files of one batch written into a private folder inside their target folder and moved into
// place together only when all of them are there: until `commit`, the folder's files stay as
// they were, and a batch that fails, is stopped or killed leaves none of its files behind (the
// private folders of writers that no longer run are removed by the next batch).
class StagedFiles {
public:
    // Makes `folder` (and its parents) when missing. Throws Error.
    explicit StagedFiles(const std::filesystem::path& folder);
    // Removes what was staged unless it was committed.
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Writes the file `name` of the batch; several threads may stage files of different
    // names at once. Throws Error.
    void stage(const std::string& name, std::string_view bytes) const;
    // Puts every staged file in place, on disk before any of them replaces a file, then
    // removes the files `obsolete` names in the folder. Throws Error.
    void commit(const std::vector<std::string>& names, const std::vector<std::string>& obsolete);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path staging_;
};

} // namespace verbonik
