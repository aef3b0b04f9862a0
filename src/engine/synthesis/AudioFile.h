#pragma once

#include "synthesis/Audio.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// The formats audio files are written in: WAV (16-bit PCM) and Ogg Vorbis.
enum class AudioFormat { Wav, Ogg };

// "wav" or "ogg", the files' extension without the dot.
std::string_view extensionOf(AudioFormat format);
// The format a name ("wav", "OGG") stands for; nothing for another name.
std::optional<AudioFormat> audioFormatNamed(std::string_view name);

// The bytes of an audio file holding `audio`, encoded by libsndfile (Vorbis through
// libvorbis). Throws Error when the encoder fails.
std::string encodeAudio(const Audio& audio, AudioFormat format);

// The sound of an audio file (any format libsndfile reads), mixed down to its first channel.
// Throws Error when it cannot be read.
Audio decodeAudio(std::string_view bytes);
Audio readAudioFile(const std::filesystem::path& path);

} // namespace verbonik
