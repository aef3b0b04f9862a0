#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace verbonik {

// The numbered part files of one name (B_001.txt, B_002.txt, … for the chosen B.txt) written
// as one batch: exactly these parts replace the name's parts, and the name's higher-numbered
// parts of an earlier run go, so a folder never holds parts of two runs. A small manifest
// beside the parts (".B.parts") says "writing" before the first part is replaced and
// "complete" after the last one, so a run killed midway is known at the next run.
struct WrittenParts {
    std::vector<std::filesystem::path> files;  // in order
    // What the user reads when the name's previous batch had been cut short; empty otherwise.
    std::string earlierRunCutShort;
};
WrittenParts writePartBatch(const std::filesystem::path& chosen, std::vector<std::string> partBytes);

// The manifest of the parts named after `chosen`.
std::filesystem::path partManifestPath(const std::filesystem::path& chosen);

// The message about parts of `name` whose last writing was cut short.
std::string partsCutShortMessage(const std::string& name);

} // namespace verbonik
