/*
 * Encodes and decodes audio files entirely in memory by giving libsndfile virtual I/O callbacks
 * over a MemoryFile instead of a real file. encodeAudio opens a writer on an empty MemoryFile,
 * feeds the samples in pieces, closes it and returns the bytes the callbacks collected.
 * decodeAudio copies the bytes into a MemoryFile, reads every frame as 16-bit samples and keeps
 * the first channel only. Format names map to WAV or Ogg Vorbis regardless of ASCII case, and
 * libsndfile failures surface as Error with its own message.
 */
#include "synthesis/AudioFile.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace verbonik {
namespace {

// A file in memory for libsndfile's virtual input and output.
struct MemoryFile {
    std::string bytes;
    // The current read and write offset; a seek may put it past the end of `bytes`, where reads
    // return nothing and writes grow the string.
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR ? file->position
                            : whence == SEEK_END ? static_cast<sf_count_t>(file->bytes.size())
                                                 : 0;
    // Clamped at zero so that a seek cannot go before the start: SEEK_CUR with -10 from position 4
    // gives 0.
    file->position = std::max<sf_count_t>(0, base + offset);
    return file->position;
}

sf_count_t memoryRead(void* to, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
    // The bytes left after the position, clamped to between zero and `count`: with size 100,
    // position 90 and count 64, n is 10; from position 120 it is 0.
    const sf_count_t n = std::clamp<sf_count_t>(size - file->position, 0, count);
    std::memcpy(to, file->bytes.data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

sf_count_t memoryWrite(const void* from, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const std::size_t end = static_cast<std::size_t>(file->position + count);
    // Writing past the end grows the string, zero-filling any gap left by a seek beyond the end.
    if (end > file->bytes.size())
        file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, from, static_cast<std::size_t>(count));
    file->position += count;
    return count;
}

sf_count_t memoryTell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

// The callbacks are given in the member order of SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO memoryIo{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};

// Callers pass nullptr when opening failed, and libsndfile then reports its most recent error.
[[noreturn]] void audioFailure(const std::string& what, SNDFILE* file)
{
    throw Error(what + ": " + sf_strerror(file));
}

} // namespace

std::string_view extensionOf(AudioFormat format)
{
    return format == AudioFormat::Ogg ? "ogg" : "wav";
}

std::optional<AudioFormat> audioFormatNamed(std::string_view name)
{
    const std::string lower = lowerAscii(name);
    if (lower == "wav")
        return AudioFormat::Wav;
    if (lower == "ogg")
        return AudioFormat::Ogg;
    return std::nullopt;
}

std::string encodeAudio(const Audio& audio, AudioFormat format)
{
    MemoryFile memory;
    SF_INFO info{};
    info.samplerate = audio.sampleRate;
    info.channels = 1;
    // WAV is written as 16-bit PCM, Ogg as Vorbis; both are mono.
    info.format = format == AudioFormat::Ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open_virtual(&memoryIo, SFM_WRITE, &info, &memory);
    if (file == nullptr)
        audioFailure("Не удалось начать запись звука", nullptr);
    // In pieces: the Vorbis encoder keeps a copy of its first piece on the stack, and a part
    // can run for minutes.
    constexpr std::size_t Piece = 1 << 16;
    for (std::size_t at = 0; at < audio.samples.size(); at += Piece) {
        // The last piece is shorter: 150000 samples are written as 65536, 65536 and 18928.
        const auto count = static_cast<sf_count_t>(std::min(Piece, audio.samples.size() - at));
        if (sf_write_short(file, audio.samples.data() + at, count) != count) {
            // The reason is read before sf_close, since the handle is not used after closing.
            const std::string reason = sf_strerror(file);
            sf_close(file);
            throw Error("Не удалось записать звук: " + reason);
        }
    }
    if (sf_close(file) != 0)
        throw Error("Не удалось записать звук.");
    return std::move(memory.bytes);
}

Audio decodeAudio(std::string_view bytes)
{
    // The MemoryFile owns a copy, because libsndfile reads it through the callbacks for as long as
    // the file is open.
    MemoryFile memory{std::string(bytes), 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&memoryIo, SFM_READ, &info, &memory);
    if (file == nullptr)
        audioFailure("Не удалось прочитать звук", nullptr);
    // A file without channels or with a negative frame count is rejected before its size is used
    // for the buffer.
    if (info.channels < 1 || info.frames < 0) {
        sf_close(file);
        throw Error("Не удалось прочитать звук: в файле нет звуковой дорожки.");
    }
    Audio audio;
    audio.sampleRate = info.samplerate;
    // Frames are interleaved, so the buffer holds frames times channels samples.
    std::vector<short> frames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_short(file, frames.data(), info.frames);
    sf_close(file);
    // `got` counts frames, so one sample is kept per frame read: for stereo L0 R0 L1 R1 the result
    // is L0 L1.
    audio.samples.resize(static_cast<std::size_t>(got));
    for (std::size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = frames[i * static_cast<std::size_t>(info.channels)];
    return audio;
}

Audio readAudioFile(const std::filesystem::path& path)
{
    return decodeAudio(readFileBytes(path));
}

} // namespace verbonik
