#pragma once

#include "text/Lines.h"

#include <filesystem>
#include <string_view>

namespace verbonik {

// A dictionary list (.lst) or configuration (.cfg): one path per line, blank lines kept as
// blank entries. A leading UTF-8 mark is dropped. Throws Error.
Lines readDictionaryList(const std::filesystem::path& path);
// The same from the file's bytes.
Lines parseDictionaryList(std::string_view bytes);
// Every entry followed by a line feed, written through a temporary file. Throws Error.
void writeDictionaryList(const std::filesystem::path& path, const Lines& entries);

// Full paths of the files under `folder` and all its subfolders whose extension is
// `extension` (with its full stop, compared ignoring the case of Latin letters), sorted.
// Unreadable subfolders are skipped.
Lines findFilesRecursively(const std::filesystem::path& folder, std::string_view extension);

} // namespace verbonik
