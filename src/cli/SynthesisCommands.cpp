// speak: part files rendered to audio files by the speech synthesizer.
#include "Book.h"
#include "Failures.h"
#include "Subcommand.h"

#include "Error.h"
#include "synthesis/FestivalSynthesizer.h"
#include "synthesis/SpeakParts.h"

#include <atomic>
#include <csignal>
#include <thread>

namespace {

// Set by the SIGINT and SIGTERM handlers and passed to speakParts, which reads it while the parts
// are spoken; being atomic, a store from a handler is visible to the other threads.
std::atomic<bool> interrupted = false;

void speak(Console& console, const Arguments& arguments)
{
    const std::string output = requiredOutput(arguments);
    // The dereference relies on choice yielding only "wav" or "ogg", the names the lookup is asked
    // for.
    const verbonik::AudioFormat format = *verbonik::audioFormatNamed(arguments.choice("format", {"wav", "ogg"}, "wav"));
    // hardware_concurrency may return 0, so at least one core is assumed.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Between 1 and 256 parts are spoken at a time; without --jobs, the core count found above is
    // used.
    const unsigned jobs = static_cast<unsigned>(arguments.number("jobs", 1, 256, cores));
    const std::string folder = arguments.positionals()[0];
    std::vector<verbonik::PartAudio> parts;
    try {
        // A failure while listing the parts is an input failure, reported without a file name.
        parts = verbonik::partsOfFolder(folder, format, homographListVariants(arguments));
    } catch (const verbonik::Error& failure) {
        throw inputError(failure.what());
    }
    if (parts.empty())
        throw inputError("В папке " + folder + " нет частей (файлов ИМЯ_001.txt, ИМЯ_002.txt, ...).");
    // Ctrl+C lets the workers stop between texts, so no audio file is replaced.
    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });
    bool finished = false;
    try {
        // The factory makes a new Festival synthesizer each time it is called, and progress is
        // shown as parts done out of the total.
        finished = verbonik::speakParts(
            parts, output, {format, jobs}, [] { return std::make_unique<verbonik::FestivalSynthesizer>(); },
            [&console](std::size_t done, std::size_t total) { console.progress("Озвучивание частей:", done, total); },
            interrupted);
    } catch (const verbonik::SynthesizerMissing& missing) {
        // A missing synthesizer ends with exit code 4; any other library failure below becomes a
        // write failure (3).
        throw CliFailure(NoSynthesizer, missing.what());
    } catch (const verbonik::Error& failure) {
        throw writeError(failure.what());
    }
    // speakParts returned without finishing, which happens when it was stopped, so the command
    // ends with WriteFailed.
    if (!finished)
        throw CliFailure(WriteFailed, "Озвучивание прервано: звуковые файлы не изменены.");
    console.status("Озвучено частей: " + std::to_string(parts.size()) + ".");
}

} // namespace

std::vector<Subcommand> synthesisSubcommands()
{
    return {
        {"speak", "ПАПКА_ЧАСТЕЙ -o ПАПКА_ЗВУКА [--jobs N] [--format wav|ogg]",
         "озвучить части синтезатором речи Festival, как «Файл» → «Озвучить части...»",
         "Каждая часть (ИМЯ_001.txt, ИМЯ_002.txt, ... — файлы команды split) становится звуковым\n"
         "файлом с тем же именем и номером (ИМЯ_001.wav, ...); разметка пауз становится тишиной той же\n"
         "длины, ударения (заглавная гласная, «+» или знак ударения, а также вариант из списка\n"
         "омографов, записанный как есть) читаются как отмечены. Части озвучиваются\n"
         "параллельно. Звуковые файлы заменяются все вместе, когда озвучены все части; прежние файлы\n"
         "той же книги с большими номерами удаляются. При ошибке или прерывании (Ctrl+C) файлы папки\n"
         "остаются прежними. Нужны пакеты Debian festival и festvox-ru; без них код завершения 4.\n\n"
         "  -o, --output ПАПКА  папка для звуковых файлов (создаётся, если её нет)\n"
         "  --jobs N            сколько частей озвучивать одновременно (по умолчанию по числу ядер)\n"
         "  --format wav|ogg    WAV (по умолчанию) или Ogg Vorbis\n"
         "  -l, --list СПИСОК   список омографов, чьи варианты узнаются в тексте (по умолчанию свой)\n",
         {{"output", 'o', true}, {"jobs", 'j', true}, {"format", 0, true}, {"list", 'l', true}}, 1, 1, speak},
    };
}
