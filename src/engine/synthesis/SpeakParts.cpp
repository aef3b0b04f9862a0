/*
 * Finds the numbered part files of a folder and renders them to audio on several threads at once.
 * partsOfFolder lists the "_NNN.txt" files, sorts them by name and reads each into a script.
 * speakParts hands the parts to workers through a shared atomic counter, and each worker has its
 * own synthesizer. Workers stage encoded audio through StagedFiles, which is committed only after
 * every worker has finished. The first worker failure stops the others and is rethrown after the
 * join. A stop, like a failure, leaves the folder's files unchanged.
 */
#include "synthesis/SpeakParts.h"

#include "Error.h"
#include "document/FileBytes.h"
#include "synthesis/StagedFiles.h"

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace verbonik {
namespace {

namespace fs = std::filesystem;

// The part of a numbered file's name before "_" + number + "." + `extension`; empty when the
// name is no such file.
std::string numberedBase(const std::string& name, std::string_view extension)
{
    // For example, "Книга_001.txt" with "txt" gives the stem "Книга_001" and returns "Книга".
    const std::string tail = "." + std::string(extension);
    if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return {};
    const std::string stem = name.substr(0, name.size() - tail.size());
    const std::size_t underscore = stem.rfind('_');
    // The underscore may not come first, so a base is never empty, and it needs at least three
    // characters after it: "a_12.txt" is rejected.
    if (underscore == std::string::npos || underscore == 0 || stem.size() - underscore < 4)
        return {};
    if (!std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, stem.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return stem.substr(0, underscore);
}

// The audio files of the batch's books in the folder that the batch does not write: an
// earlier batch's higher numbers.
std::vector<std::string> obsoleteAudio(const fs::path& folder, const std::vector<PartAudio>& parts,
                                       AudioFormat format)
{
    // A book is a base name of this batch, and written holds the exact names the batch puts in
    // place.
    std::set<std::string> books;
    std::set<std::string> written;
    for (const PartAudio& part : parts) {
        books.insert(numberedBase(part.audioName, extensionOf(format)));
        written.insert(part.audioName);
    }
    std::vector<std::string> obsolete;
    std::error_code error;
    // The error_code form yields no entries for an unreadable folder, so nothing is then removed
    // instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // If the batch writes Книга_001.ogg and Книга_002.ogg, an earlier Книга_003.ogg is listed.
        // Files of other books are left alone.
        if (!written.contains(name) && books.contains(numberedBase(name, extensionOf(format))) &&
            entry.is_regular_file(error))
            obsolete.push_back(name);
    }
    return obsolete;
}

std::string withoutByteOrderMark(std::string text)
{
    // Drops the UTF-8 byte order mark so it never reaches the script's first text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

} // namespace

std::vector<PartAudio> partsOfFolder(const fs::path& partsFolder, AudioFormat format,
                                     const StressedSpellings& spellings)
{
    std::error_code error;
    fs::directory_iterator entries(partsFolder, error);
    if (error)
        throw Error("Не удалось прочитать папку \"" + partsFolder.string() + "\": " + error.message());
    std::vector<PartAudio> parts;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::string base = numberedBase(name, "txt");
        if (base.empty() || !entry.is_regular_file(error))
            continue;
        // Cutting "txt" keeps the dot: "Книга_001." plus "ogg".
        parts.push_back({entry.path(), name.substr(0, name.size() - 3) + std::string(extensionOf(format)), {}});
    }
    // Byte order of the names, so numbers sort rightly only when they have the same width ("_10"
    // comes before "_9").
    std::sort(parts.begin(), parts.end(),
              [](const PartAudio& a, const PartAudio& b) { return a.part.filename() < b.part.filename(); });
    for (PartAudio& part : parts)
        part.script = scriptOfText(withoutByteOrderMark(readFileBytes(part.part)), spellings);
    return parts;
}

bool speakParts(const std::vector<PartAudio>& parts, const fs::path& audioFolder, const SpeakPartsOptions& options,
                const SynthesizerFactory& makeSynthesizer, const SpeakProgress& progress,
                const std::atomic<bool>& stop)
{
    // Counts only text pieces, matching the one spokenOne call render makes per text.
    std::size_t total = 0;
    for (const PartAudio& part : parts)
        total += static_cast<std::size_t>(std::count_if(part.script.begin(), part.script.end(),
                                                        [](const SpeechPiece& piece) { return !piece.text.empty(); }));
    // The folder is touched only once there is something to put in it.
    std::optional<StagedFiles> staged;
    // Guards only the first-use creation of the staging folder; stage itself runs concurrently.
    std::mutex stagingMutex;
    const auto stage = [&](const std::string& name, const std::string& bytes) {
        {
            std::lock_guard lock(stagingMutex);
            if (!staged)
                staged.emplace(audioFolder);
        }
        staged->stage(name, bytes);
    };

    std::mutex mutex;
    std::exception_ptr failure;
    std::atomic<bool> failed = false;
    std::atomic<std::size_t> next = 0;
    std::size_t done = 0;
    // Looks at the caller's stop and at any worker failure, so one failure halts every worker.
    const auto stopped = [&] { return stop.load() || failed.load(); };
    const auto spokenOne = [&] {
        std::lock_guard lock(mutex);
        ++done;
        if (progress)
            progress(std::min(done, total), total);
    };
    const auto work = [&] {
        try {
            std::unique_ptr<Synthesizer> synthesizer = makeSynthesizer();
            // next++ is atomic, so each part index goes to exactly one worker.
            for (std::size_t i; !stopped() && (i = next++) < parts.size();) {
                const Audio audio = synthesizer->render(parts[i].script, stopped, spokenOne);
                stage(parts[i].audioName, encodeAudio(audio, options.format));
            }
        } catch (const SynthesisStopped&) {
        } catch (...) {
            std::lock_guard lock(mutex);
            // Keeps only the first exception; later ones only set failed.
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    };
    // For example, jobs 8 with 3 parts gives 3 workers: 2 threads plus the calling one.
    const unsigned jobs = std::clamp<unsigned>(options.jobs, 1, static_cast<unsigned>(std::max<std::size_t>(parts.size(), 1)));
    std::vector<std::thread> workers;
    for (unsigned j = 1; j < jobs; ++j)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();

    // Rethrown only after every join; staged's destructor then discards the staged files.
    if (failure)
        std::rethrow_exception(failure);
    if (stop)
        return false;
    // With nothing staged (for example, no parts), the folder is still made so the commit runs.
    if (!staged)
        staged.emplace(audioFolder);
    std::vector<std::string> names;
    for (const PartAudio& part : parts)
        names.push_back(part.audioName);
    // Puts every name in place, then removes the same books' stale numbered files.
    staged->commit(names, obsoleteAudio(audioFolder, parts, options.format));
    return true;
}

} // namespace verbonik
