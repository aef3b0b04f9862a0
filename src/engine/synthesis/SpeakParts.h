#pragma once

#include "synthesis/AudioFile.h"
#include "synthesis/Synthesizer.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace verbonik {

// A part file, what it says, and the name of its audio file: the same name and number, the
// audio format's extension ("Книга_001.txt" → "Книга_001.ogg").
struct PartAudio {
    std::filesystem::path part;
    std::string audioName;
    SpeechScript script;
};

// The part files of a folder (names ending "_" + number + ".txt"), in name order, each read.
// Their stresses are read as plusText reads them, with `spellings`. Throws Error when the
// folder or a part cannot be read.
std::vector<PartAudio> partsOfFolder(const std::filesystem::path& partsFolder, AudioFormat format,
                                     const StressedSpellings& spellings = {});

// How far a batch has come: `done` of `total` texts spoken. Called from the workers, one call
// at a time.
using SpeakProgress = std::function<void(std::size_t done, std::size_t total)>;

struct SpeakPartsOptions {
    AudioFormat format = AudioFormat::Wav;
    unsigned jobs = 1;  // parts rendered at once, each by a synthesizer of its own
};

// Renders every part into its audio file in `audioFolder` (made when missing), the parts'
// pause markup as silences. The audio files replace those of the same names only together,
// once every part is rendered; the same book's audio files of higher numbers from an earlier
// batch then go. False when `stop` was set (nothing is replaced then). Throws Error (or
// SynthesizerMissing) when the synthesizer fails or the files cannot be written, with nothing
// replaced.
bool speakParts(const std::vector<PartAudio>& parts, const std::filesystem::path& audioFolder,
                const SpeakPartsOptions& options, const SynthesizerFactory& makeSynthesizer,
                const SpeakProgress& progress, const std::atomic<bool>& stop);

} // namespace verbonik
