// verbonik-cli against the engine doing the same in one process, on a generated 10 MB book:
// what the command line adds (starting a process, its arguments, standard streams) as a ratio.
// Each iteration runs the command and the engine's calls in turn; the counters give the
// median of the ratios of the pairs, in processor time (the command's own, from the system's
// accounting of finished children), so a shared machine whose load drifts still compares
// fairly; the wall-clock ratio is given beside it.
#include "RussianTextGenerator.h"

#include "document/FileWriter.h"
#include "document/TextFileReader.h"
#include "homographs/CalcRange.h"
#include "homographs/HomographList.h"
#include "homographs/SearchHomographs.h"
#include "review/FoundListFile.h"
#include "speech/CheckAbzac.h"
#include "speech/PhonemeReplacement.h"
#include "speech/PlsIndexFile.h"
#include "text/Encodings.h"
#include "text/PrepareText.h"
#include "text/Delimiters.h"
#include "text/ExtractAllWords.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/time.h>

namespace {

using namespace verbonik;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path& folder()
{
    static const fs::path path = [] {
        const fs::path made = fs::temp_directory_path() / "verbonik_cli_bench";
        fs::create_directories(made);
        return made;
    }();
    return path;
}

// The book as users have it: Windows-1251, about 1 % of its words homographs, as in books. And
// an index of 300 000 entries that knows every fifth of the book's words.
const fs::path& book()
{
    static const fs::path path = [] {
        const std::string text = bench::generateRussianText(10u << 20, 1, 0.01);
        std::ofstream(folder() / "book.txt", std::ios::binary) << utf8ToWindows1251(text);
        SortedWords words;
        ExtractAllWords(text, basicDelimiters(), words);
        PLSIndex index;
        std::size_t n = 0;
        for (const std::string& word : words)
            if (n++ % 5 == 0)
                index.append(word + "=ph " + std::to_string(n));
        for (std::size_t filler = index.count(); filler < 300000; ++filler)
            index.append("слово" + std::to_string(filler) + "=ph " + std::to_string(filler));
        saveIndexFile(folder() / "IndexPLS.index", index);
        return folder() / "book.txt";
    }();
    return path;
}

struct Seconds {
    double wall = 0;
    double processor = 0;
};

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Processor seconds of this process, or of its finished children.
double processorSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Seconds secondsOf(const std::function<void()>& work, int who)
{
    const auto start = Clock::now();
    const double before = processorSeconds(who);
    work();
    return {std::chrono::duration<double>(Clock::now() - start).count(), processorSeconds(who) - before};
}

std::string selfPath()
{
    return fs::read_symlink("/proc/self/exe").string();
}

void runCli(const std::string& arguments)
{
    const std::string command = "'" VERBONIK_CLI "' " + arguments + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::abort();
}

std::string documentOf(const fs::path& path)
{
    const OpenedTextFile opened = readTextFile(path, systemTextEncoding());
    return joinLines(opened.preparedLines) + (opened.endsWithLineBreak ? "\n" : "");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `cli` and the engine's `whole` (the same work, output written) in turn, and `core` (the
// engine's own part of it); reports the median ratios.
void compare(benchmark::State& state, const std::function<void()>& cli, const std::function<void()>& whole,
             const std::function<void()>& core)
{
    std::vector<double> toWhole;
    std::vector<double> toCore;
    std::vector<double> wallToWhole;
    for (auto _ : state) {
        const Seconds command = secondsOf(cli, RUSAGE_CHILDREN);
        const Seconds engine = secondsOf(whole, RUSAGE_SELF);
        const Seconds own = secondsOf(core, RUSAGE_SELF);
        toWhole.push_back(command.processor / engine.processor);
        toCore.push_back(command.processor / own.processor);
        wallToWhole.push_back(command.wall / engine.wall);
        state.SetIterationTime(command.wall);
    }
    state.counters["cpu_ratio_to_engine_same_work"] = median(toWhole);
    state.counters["cpu_ratio_to_engine_core"] = median(toCore);
    state.counters["wall_ratio_to_engine_same_work"] = median(wallToWhole);
}

void BM_CliSearch10MB(benchmark::State& state)
{
    const std::string list = VERBONIK_DATA_DIR "/Homographs.hmg";
    const fs::path found = folder() / "found.omo";
    const auto searched = [&](const std::string& text, FoundTable& table) {
        SearchHomographs({text, loadHomographList(list).sorted, false, 3}, table);
    };
    compare(
        state, [&] { runCli("search '" + book().string() + "' -l '" + list + "' -o '" + found.string() + "'"); },
        [&] {
            FoundTable table;
            searched(documentOf(book()), table);
            int maxCount = 0;
            CalcRange(table, maxCount);
            writeFileAtomically(found, foundListStream(table.records()));
        },
        // Reading the book and the search.
        [&] {
            FoundTable table;
            searched(documentOf(book()), table);
            benchmark::DoNotOptimize(table.recordCount());
        });
}
BENCHMARK(BM_CliSearch10MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The found records as text: nearly all of the command is reading the book and the search.
void BM_CliSearchTsv10MB(benchmark::State& state)
{
    const std::string list = VERBONIK_DATA_DIR "/Homographs.hmg";
    const fs::path found = folder() / "found.tsv";
    const auto readAndSearch = [&] {
        FoundTable table;
        SearchHomographs({documentOf(book()), loadHomographList(list).sorted, false, 3}, table);
        benchmark::DoNotOptimize(table.recordCount());
    };
    compare(
        state,
        [&] {
            runCli("search '" + book().string() + "' -l '" + list + "' --format tsv -o '" + found.string() + "'");
        },
        readAndSearch, readAndSearch);
}
BENCHMARK(BM_CliSearchTsv10MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_CliPhonemes10MB(benchmark::State& state)
{
    const fs::path index = folder() / "IndexPLS.index";
    const fs::path output = folder() / "phonemes.txt";
    book();
    const std::string text = documentOf(book());
    const PLSIndex loaded = loadIndexFile(index);
    compare(
        state,
        [&] { runCli("phonemes '" + book().string() + "' -i '" + index.string() + "' -o '" + output.string() + "'"); },
        [&] {
            PhonemeReplacement result = SearchPLSWords(documentOf(book()), loadIndexFile(index));
            Lines lines = PrepareText(std::move(result.lines), false);
            CheckAbzac(lines);
            writeFileAtomically(output, linesWithLineFeeds(lines));
        },
        // The engine call on a book and an index in memory.
        [&] { benchmark::DoNotOptimize(SearchPLSWords(text, loaded).foundWords); });
}
BENCHMARK(BM_CliPhonemes10MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The engine's own part of a command as a process of its own, so both sides pay for starting
// a process and for fresh memory: "search BOOK LIST" reads the book and searches it, "phonemes
// BOOK INDEX" reads the book and the index and makes the preview's lines, as the window's
// command does (the replacement, the cut of long lines, the paragraph pauses).
int engineProcess(const std::string& work, const std::string& book, const std::string& other)
{
    if (work == "search") {
        FoundTable table;
        SearchHomographs({documentOf(book), loadHomographList(other).sorted, false, 3}, table);
        return table.recordCount() > 0 ? 0 : 1;
    }
    PhonemeReplacement result = SearchPLSWords(documentOf(book), loadIndexFile(other));
    Lines lines = PrepareText(std::move(result.lines), false);
    CheckAbzac(lines);
    return lines.empty() ? 1 : 0;
}

void runEngineProcess(const std::string& arguments)
{
    const std::string command = "'" + selfPath() + "' --engine " + arguments;
    if (std::system(command.c_str()) != 0)
        std::abort();
}

// The command against the engine's part of it in a process of its own: the whole-process ratio.
void compareProcesses(benchmark::State& state, const std::string& cliArguments, const std::string& engineArguments)
{
    std::vector<double> processor;
    std::vector<double> wall;
    for (auto _ : state) {
        const Seconds command = secondsOf([&] { runCli(cliArguments); }, RUSAGE_CHILDREN);
        const Seconds engine = secondsOf([&] { runEngineProcess(engineArguments); }, RUSAGE_CHILDREN);
        processor.push_back(command.processor / engine.processor);
        wall.push_back(command.wall / engine.wall);
        state.SetIterationTime(command.wall);
    }
    state.counters["cpu_ratio_to_engine_process"] = median(processor);
    state.counters["wall_ratio_to_engine_process"] = median(wall);
}

void BM_CliSearchProcess10MB(benchmark::State& state)
{
    const std::string list = VERBONIK_DATA_DIR "/Homographs.hmg";
    const std::string quoted = "'" + book().string() + "' '" + list + "'";
    compareProcesses(state, "search '" + book().string() + "' -l '" + list + "' -o '" + (folder() / "found.omo").string() + "'",
                     "search " + quoted);
}
BENCHMARK(BM_CliSearchProcess10MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_CliSearchTsvProcess10MB(benchmark::State& state)
{
    const std::string list = VERBONIK_DATA_DIR "/Homographs.hmg";
    compareProcesses(state,
                     "search '" + book().string() + "' -l '" + list + "' --format tsv -o '" +
                         (folder() / "found.tsv").string() + "'",
                     "search '" + book().string() + "' '" + list + "'");
}
BENCHMARK(BM_CliSearchTsvProcess10MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_CliPhonemesProcess10MB(benchmark::State& state)
{
    const std::string index = (folder() / "IndexPLS.index").string();
    compareProcesses(state,
                     "phonemes '" + book().string() + "' -i '" + index + "' -o '" + (folder() / "phonemes.txt").string() + "'",
                     "phonemes '" + book().string() + "' '" + index + "'");
}
BENCHMARK(BM_CliPhonemesProcess10MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--engine")
        return engineProcess(argv[2], argv[3], argv[4]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
