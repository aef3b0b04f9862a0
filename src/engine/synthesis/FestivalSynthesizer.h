#pragma once

#include "synthesis/Synthesizer.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace verbonik {

// The Russian voice of Festival (Debian's festvox-ru) and the message shown when it or
// Festival is missing.
inline constexpr std::string_view FestivalRussianVoice = "msu_ru_nsh_clunits";
extern const char* const FestivalMissingMessage;

// Festival as a process of its own (`festival --pipe`), kept running for every text it is
// given: the voice loads once, a crash or a hang of Festival never takes the program with it,
// and each worker of a batch runs one. Each text is synthesized into a wave file in a private
// temporary folder and read back.
class FestivalSynthesizer : public Synthesizer {
public:
    // Starts Festival and loads the voice. Throws SynthesizerMissing when `program` is not
    // found or the voice is not installed.
    explicit FestivalSynthesizer(std::string program = "festival",
                                 std::string voice = std::string(FestivalRussianVoice));
    // The same with a time limit of its own for every text (tests of a hung Festival).
    FestivalSynthesizer(std::string program, std::string voice, std::chrono::milliseconds timeLimit);
    ~FestivalSynthesizer() override;
    FestivalSynthesizer(const FestivalSynthesizer&) = delete;
    FestivalSynthesizer& operator=(const FestivalSynthesizer&) = delete;

    Audio speak(std::string_view text) override;
    // Festival is stopped (and started again for the next text) when `stopped` says so.
    Audio speak(std::string_view text, const std::function<bool()>& stopped) override;

    // How long a text of `bytes` may take before Festival is taken for hung and ended: far
    // more than a loaded machine needs (about 10 ms a byte), so only a hang reaches it.
    static std::chrono::milliseconds timeLimitFor(std::size_t bytes);

private:
    void start();
    void shutDown();
    void send(const std::string& commands);
    // Reads Festival's messages up to the line `marker`; what came before it is kept for an
    // error message. Throws Error when Festival ends first or `limit` passes (Festival is then
    // ended), SynthesisStopped when `stopped` says so.
    void awaitLine(const std::string& marker, std::chrono::milliseconds limit,
                   const std::function<bool()>& stopped = {});
    [[noreturn]] void failed(const std::string& what);

    std::string program_;
    std::string voice_;
    std::optional<std::chrono::milliseconds> timeLimit_;  // set by tests only
    int pid_ = -1;
    int input_ = -1;     // Festival's standard input
    int messages_ = -1;  // its standard error: the Scheme's errors and our markers
    std::string pending_;
    std::string said_;   // the messages before the last marker
    std::filesystem::path folder_;
    unsigned long long texts_ = 0;
};

} // namespace verbonik
