#pragma once

#include "text/Lines.h"

#include <filesystem>

namespace verbonik {

// A dictionary list (.lst) or configuration (.cfg): one path per line, blank lines kept as
// blank entries. A leading UTF-8 mark is dropped. Throws Error.
Lines readDictionaryList(const std::filesystem::path& path);
// Every entry followed by a line feed, written through a temporary file. Throws Error.
void writeDictionaryList(const std::filesystem::path& path, const Lines& entries);

// Full paths of the files under `folder` and all its subfolders whose extension is
// `extension` (with its full stop, compared ignoring the case of Latin letters), sorted.
// Unreadable subfolders are skipped.
Lines findFilesRecursively(const std::filesystem::path& folder, std::string_view extension);

} // namespace verbonik
