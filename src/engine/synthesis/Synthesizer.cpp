/*
 * Joins a script's spoken texts and pauses into one stretch of audio. The default interruptible
 * speak ignores stopped and calls the plain speak. render speaks each text, keeps the audio and
 * the pause lengths in order, and only then writes the pauses as zero samples at the voice's rate.
 */
#include "synthesis/Synthesizer.h"

#include <variant>
#include <vector>

namespace verbonik {

Audio Synthesizer::speak(std::string_view text, const std::function<bool()>&)
{
    return speak(text);
}

Audio Synthesizer::render(const SpeechScript& script, const std::function<bool()>& stopped,
                          const std::function<void()>& spoken)
{
    // The voice's rate is known once it has spoken, so the pieces are joined afterwards.
    std::vector<std::variant<Audio, int>> pieces;
    int rate = 0;
    for (const SpeechPiece& piece : script) {
        if (piece.text.empty()) {
            pieces.emplace_back(piece.pauseMs);
            continue;
        }
        if (stopped && stopped())
            throw SynthesisStopped{};
        // An empty stopped means the plain speak is called.
        Audio audio = stopped ? speak(piece.text, stopped) : speak(piece.text);
        if (spoken)
            spoken();
        // Empty audio is dropped and never sets the rate.
        if (audio.samples.empty())
            continue;
        if (rate == 0)
            rate = audio.sampleRate;
        else if (audio.sampleRate != rate)
            throw Error("Синтезатор речи вернул звук с разной частотой дискретизации.");
        pieces.emplace_back(std::move(audio));
    }
    Audio whole;
    // Only when no text gave any samples.
    whole.sampleRate = rate != 0 ? rate : FallbackSampleRate;
    for (auto& piece : pieces) {
        if (const int* pause = std::get_if<int>(&piece))
            whole.samples.insert(whole.samples.end(), static_cast<std::size_t>(*pause) * whole.sampleRate / 1000, 0);
        else {
            const Audio& spoken = std::get<Audio>(piece);
            whole.samples.insert(whole.samples.end(), spoken.samples.begin(), spoken.samples.end());
        }
    }
    return whole;
}

} // namespace verbonik
