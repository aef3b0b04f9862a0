#pragma once

#include <filesystem>

// The stress dictionary the window reads: the one of Festival's Russian voice, unless another
// file was named (a test's own lexicon).
std::filesystem::path stressDictionaryPath();
void setStressDictionaryPath(const std::filesystem::path& path);
