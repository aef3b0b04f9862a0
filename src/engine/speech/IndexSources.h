#pragma once

#include "text/Lines.h"

#include <filesystem>
#include <optional>
#include <string>

namespace verbonik {

// What a PLS index was built from, kept in a small text file beside the index file: the active
// dictionaries in their order, each with its size and modification time, so that a change of
// the list or of a dictionary file tells that the index no longer follows its dictionaries.

// The sources' file of an index file: "IndexPLS.sources" beside "IndexPLS.index".
std::filesystem::path indexSourcesPath(const std::filesystem::path& indexFile);

// One line per dictionary, in list order: its size in bytes, a tab, its modification time in
// nanoseconds, a tab and its path ("-" for the size and the time of a file that is missing).
std::string describeIndexSources(const Lines& dictionaries);

// The text of the sources' file; nothing when it is missing or cannot be read (an index whose
// sources are unknown follows no dictionaries).
std::optional<std::string> readIndexSources(const std::filesystem::path& indexFile);
// Writes it through a temporary file; throws Error.
void writeIndexSources(const std::filesystem::path& indexFile, const std::string& sources);

} // namespace verbonik
