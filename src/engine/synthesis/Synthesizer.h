#pragma once

#include "Error.h"
#include "synthesis/Audio.h"
#include "synthesis/SpeechScript.h"

#include <functional>
#include <memory>
#include <string_view>

namespace verbonik {

// A speech synthesizer: text with "+" stresses in, samples out. Each engine is one class
// behind this; the commands know only this.
class Synthesizer {
public:
    virtual ~Synthesizer() = default;

    // `text` spoken: plain words, "+" before each stressed vowel. Throws Error when the
    // engine fails.
    virtual Audio speak(std::string_view text) = 0;
    // The same for an engine that can be stopped while it speaks: `stopped` is asked while the
    // text is being synthesized, and SynthesisStopped is thrown once it says so. An engine
    // that cannot be interrupted speaks the whole text.
    virtual Audio speak(std::string_view text, const std::function<bool()>& stopped);

    // The script spoken: its texts as `speak` says them, its pauses as silence of their length.
    // `stopped` is asked before each text and, by an engine that can be interrupted, while it
    // speaks (so it only looks, never counts); when it says so, SynthesisStopped is thrown.
    // `spoken`, when given, is called after each text is spoken.
    Audio render(const SpeechScript& script, const std::function<bool()>& stopped = {},
                 const std::function<void()>& spoken = {});
};

// Makes a synthesizer ready to speak; each worker of a batch gets its own.
using SynthesizerFactory = std::function<std::unique_ptr<Synthesizer>()>;

// The engine or its voice is not installed: the message says what to install.
class SynthesizerMissing : public Error {
public:
    using Error::Error;
};

// Thrown by `render` when the work was stopped.
struct SynthesisStopped {};

// Rate of a script's silences when it has no text to take the voice's rate from.
inline constexpr int FallbackSampleRate = 16000;

} // namespace verbonik
