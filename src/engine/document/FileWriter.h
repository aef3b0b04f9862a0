#pragma once

#include <filesystem>
#include <string_view>

namespace verbonik {

// Writes `bytes` as the file the user means: through a symbolic link its target is written;
// normally into a temporary file beside it that is renamed over it, so a failed write never
// leaves a truncated file where a good one stood; an existing file keeps its permission bits
// (and owner and group where allowed). Where no temporary file can be made beside it, or it
// has several hard links, the file itself is written, its previous content kept meanwhile in
// the user's cache folder (see PreviousVersion). The temporary files carry the writing
// process in their names, and those beside the file left by writers that no longer run are
// removed. Throws Error with a Russian message.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace verbonik
