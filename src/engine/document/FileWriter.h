#pragma once

#include <filesystem>
#include <string_view>

namespace verbonik {

// Writes `bytes` to a temporary file in the target's folder and renames it over the target,
// so a failed write never leaves a truncated file where a good one stood. Throws Error.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace verbonik
