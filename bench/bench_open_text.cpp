// Opening a text file (decode + normalise + cut long lines), as a ratio to one plain
// word-scanning pass over the same text.
#include "RussianTextGenerator.h"

#include "document/TextFileReader.h"
#include "text/Delimiters.h"
#include "text/Encodings.h"
#include "text/ExtractAllWords.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace verbonik;

constexpr std::size_t TenMegabytes = 10u << 20;

double secondsOfOneWordScan(const std::string& text)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        SortedWords words;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ExtractAllWords(text, searchDelimiters(), words));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_ExtractAllWords(benchmark::State& state)
{
    const std::string text = bench::generateRussianText(TenMegabytes);
    for (auto _ : state) {
        SortedWords words;
        benchmark::DoNotOptimize(ExtractAllWords(text, searchDelimiters(), words));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ExtractAllWords)->Unit(benchmark::kMillisecond);

void BM_OpenWindows1251File(benchmark::State& state)
{
    const std::string text = bench::generateRussianText(TenMegabytes);
    const std::string bytes = utf8ToWindows1251(text);
    const double baseline = secondsOfOneWordScan(text);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        OpenedTextFile opened = prepareTextFileBytes(bytes, "UTF-8");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(opened.preparedLines.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["ratio_to_word_scan"] = total / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(BM_OpenWindows1251File)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
