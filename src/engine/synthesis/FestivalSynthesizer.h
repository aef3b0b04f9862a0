#pragma once

#include "synthesis/Synthesizer.h"

#include <filesystem>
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
    ~FestivalSynthesizer() override;
    FestivalSynthesizer(const FestivalSynthesizer&) = delete;
    FestivalSynthesizer& operator=(const FestivalSynthesizer&) = delete;

    Audio speak(std::string_view text) override;

private:
    void shutDown();
    void send(const std::string& commands);
    // Reads Festival's messages up to the line `marker`; what came before it is kept for an
    // error message. Throws Error when Festival ends first.
    void awaitLine(const std::string& marker);
    [[noreturn]] void failed(const std::string& what);

    int pid_ = -1;
    int input_ = -1;     // Festival's standard input
    int messages_ = -1;  // its standard error: the Scheme's errors and our markers
    std::string pending_;
    std::string said_;   // the messages before the last marker
    std::filesystem::path folder_;
    unsigned long long texts_ = 0;
};

} // namespace verbonik
