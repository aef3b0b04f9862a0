/*
 * Runs Festival as a child process in pipe mode, sending Scheme commands to its standard input
 * through a socket and reading its standard error through a pipe. Since Festival gives no answer
 * of its own, each command batch ends by asking it to print a marker line, and awaitLine reads
 * until that line appears. start spawns the process, makes a private folder, selects the voice and
 * checks that the ready marker names it; speak numbers each text, has Festival save a wave file
 * under that number, waits for the done marker with the same number, then reads and removes the
 * file. shutDown kills and reaps the process, deletes the folder and sets pid_ to -1, which makes
 * the next speak start Festival again.
 */
#include "synthesis/FestivalSynthesizer.h"

#include "synthesis/AudioFile.h"
#include "synthesis/FestivalText.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so that Festival inherits this process's environment.
extern char** environ;

namespace verbonik {

const char* const FestivalMissingMessage =
    "Для прослушивания нужен синтезатор речи Festival с русским голосом. "
    "Установите пакеты Debian festival и festvox-ru: sudo apt install festival festvox-ru";

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ReadyMarker = "verbonik-voice ";
constexpr std::string_view DoneMarker = "verbonik-done ";

// The descriptor is reset to -1, so a second call from shutDown or the destructor does nothing.
void closeIfOpen(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Falls back to /tmp when no temporary directory is known; mkdtemp replaces the X's and creates
// the folder for the owner only.
fs::path privateFolder()
{
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string pattern = (base / "verbonik-festival-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw Error("Не удалось создать временную папку для синтезатора речи: " + std::string(std::strerror(errno)));
    return pattern;
}

} // namespace

FestivalSynthesizer::FestivalSynthesizer(std::string program, std::string voice)
    : program_(std::move(program)), voice_(std::move(voice))
{
    start();
}

FestivalSynthesizer::FestivalSynthesizer(std::string program, std::string voice, std::chrono::milliseconds timeLimit)
    : program_(std::move(program)), voice_(std::move(voice)), timeLimit_(timeLimit)
{
    start();
}

std::chrono::milliseconds FestivalSynthesizer::timeLimitFor(std::size_t bytes)
{
    // A 1000-byte text gets 60 s plus 50 s, 110 s in all.
    return std::chrono::seconds(60) + std::chrono::milliseconds(50) * bytes;
}

void FestivalSynthesizer::start()
{
    // Commands go through a socket so that writing to a Festival that has died fails instead
    // of raising SIGPIPE.
    int commands[2];
    int messages[2];
    // Close-on-exec keeps these descriptors out of other children; the dup2 actions give Festival
    // its own copies without that flag.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, commands) != 0)
        throw Error("Не удалось запустить синтезатор речи Festival: " + std::string(std::strerror(errno)));
    if (::pipe2(messages, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(commands[0]);
        ::close(commands[1]);
        throw Error("Не удалось запустить синтезатор речи Festival: " + std::string(std::strerror(error)));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commands[1], STDIN_FILENO);
    // Standard output is discarded: every message this class reads comes on standard error.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, messages[1], STDERR_FILENO);
    char* argv[] = {program_.data(), const_cast<char*>("--pipe"), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(commands[1]);
    ::close(messages[1]);
    input_ = commands[0];
    messages_ = messages[0];
    if (spawned != 0) {
        closeIfOpen(input_);
        closeIfOpen(messages_);
        // posix_spawnp returns the error instead of setting errno; a program that is absent or not
        // executable counts as Festival missing.
        if (spawned == ENOENT || spawned == EACCES)
            throw SynthesizerMissing(FestivalMissingMessage);
        throw Error("Не удалось запустить синтезатор речи Festival: " + std::string(std::strerror(spawned)));
    }
    pid_ = pid;
    try {
        folder_ = privateFolder();
        // Selects the voice, then prints the ready marker followed by the name of the voice
        // Festival actually uses.
        send("(voice_" + voice_ + ")\n(format stderr \"" + std::string(ReadyMarker) + "%s\\n\" current-voice)\n");
        awaitLine(std::string(ReadyMarker), timeLimit_.value_or(std::chrono::seconds(60)));
    } catch (const Error&) {
        shutDown();
        throw SynthesizerMissing(FestivalMissingMessage);
    }
    // The rest of the marker line names the voice now in use.
    if (pending_.substr(0, pending_.find('\n')) != voice_) {
        shutDown();
        throw SynthesizerMissing(FestivalMissingMessage);
    }
    // Drops the rest of the marker line and keeps any later output.
    pending_.erase(0, pending_.find('\n') + 1);
}

FestivalSynthesizer::~FestivalSynthesizer()
{
    shutDown();
}

void FestivalSynthesizer::shutDown()
{
    closeIfOpen(input_);
    closeIfOpen(messages_);
    // After SIGKILL the child is reaped with waitpid, retried on EINTR; pid_ of -1 then marks
    // Festival as not running.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code error;
        fs::remove_all(folder_, error);
        folder_.clear();
    }
}

void FestivalSynthesizer::send(const std::string& commands)
{
    std::size_t at = 0;
    while (at < commands.size()) {
        // MSG_NOSIGNAL turns a write to an exited Festival into an error; a partial send resumes
        // from `at`.
        const ssize_t sent = ::send(input_, commands.data() + at, commands.size() - at, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            // failed throws, so the loop ends here.
            failed("");
        }
        at += static_cast<std::size_t>(sent);
    }
}

void FestivalSynthesizer::awaitLine(const std::string& marker, std::chrono::milliseconds limit,
                                    const std::function<bool()>& stopped)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    said_.clear();
    for (;;) {
        // Whole lines first: the marker begins a line of its own.
        std::size_t lineStart = 0;
        // Only complete lines are searched, and the marker must start one; the done marker
        // includes its newline, so "verbonik-done 3\n" never matches a line "verbonik-done 30".
        for (std::size_t end; (end = pending_.find('\n', lineStart)) != std::string::npos; lineStart = end + 1) {
            if (std::string_view(pending_).substr(lineStart).starts_with(marker)) {
                // What came before the marker line is kept in said_; erasing through the marker
                // leaves the rest of that line at the front of pending_.
                said_ += pending_.substr(0, lineStart);
                pending_.erase(0, lineStart + marker.size());
                return;
            }
        }
        // Festival says nothing while it synthesizes: the wait wakes now and then to see
        // whether the user stopped it or it has taken too long.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // On timeout Festival is killed before throwing, so the next speak starts a fresh one.
        if (left.count() <= 0) {
            shutDown();
            throw Error("Синтезатор речи Festival не ответил за " +
                        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
                        " с и остановлен.");
        }
        pollfd wait{messages_, POLLIN, 0};
        // The wait lasts at most 200 ms, so `stopped` is checked several times a second even while
        // Festival is silent.
        const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 200)));
        if (ready < 0 && errno != EINTR)
            failed(said_ + pending_);
        // Checked after every wake, whether data arrived or not.
        if (stopped && stopped()) {
            shutDown();
            throw SynthesisStopped{};
        }
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(messages_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // A read of zero means Festival closed its standard error, i.e. it ended; the error shows
        // everything it said.
        if (got <= 0) {
            said_ += pending_;
            failed(said_);
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void FestivalSynthesizer::failed(const std::string& what)
{
    std::string message = "Синтезатор речи Festival завершился с ошибкой.";
    if (!what.empty())
        message += " " + what.substr(what.size() > 500 ? what.size() - 500 : 0);
    throw Error(message);
}

Audio FestivalSynthesizer::speak(std::string_view text)
{
    return speak(text, {});
}

Audio FestivalSynthesizer::speak(std::string_view text, const std::function<bool()>& stopped)
{
    const std::string spoken = festivalText(text);
    // An empty text returns empty Audio without contacting Festival.
    if (spoken.empty())
        return {};
    // A Festival stopped or ended for hanging is started again for the next text.
    if (pid_ < 0) {
        // Output left over from the killed process is discarded before the new one starts.
        pending_.clear();
        start();
    }
    // A fresh number per text names both the wave file and the done marker, so late output of an
    // earlier text cannot be taken for this one.
    const std::string number = std::to_string(++texts_);
    const fs::path wave = folder_ / (number + ".wav");
    // verbonik_utt is reset to nil first, so if SynthText fails nothing stale is saved and no wave
    // file appears.
    send("(set! verbonik_utt nil)\n(set! verbonik_utt (SynthText " + schemeString(spoken) + "))\n"
         "(if verbonik_utt (utt.save.wave verbonik_utt " + schemeString(wave.string()) + " 'riff))\n"
         "(format stderr \"" + std::string(DoneMarker) + number + "\\n\")\n");
    // A test's fixed limit wins; otherwise the limit grows with the size of the text.
    awaitLine(std::string(DoneMarker) + number + "\n", timeLimit_.value_or(timeLimitFor(spoken.size())), stopped);
    std::error_code error;
    // A missing wave file means Festival could not synthesize; said_ holds its messages for the
    // error.
    if (!fs::exists(wave, error))
        throw Error("Синтезатор речи Festival не смог произнести текст «" + spoken + "»: " + said_);
    Audio audio = readAudioFile(wave);
    fs::remove(wave, error);
    return audio;
}

} // namespace verbonik
