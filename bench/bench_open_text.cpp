// Opening a text file (decode + normalise + cut long lines), as a ratio to one plain
// word-scanning pass over the same text.
#include "BenchText.h"

#include "document/TextFileReader.h"
#include "text/Encodings.h"

namespace {

using namespace verbonik;

void BM_ExtractAllWords(benchmark::State& state)
{
    const std::string& text = bench::benchText(bench::TenMegabytes);
    for (auto _ : state) {
        SortedWords words;
        benchmark::DoNotOptimize(ExtractAllWords(text, searchDelimiters(), words));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ExtractAllWords)->Unit(benchmark::kMillisecond);

void BM_OpenWindows1251File(benchmark::State& state)
{
    const std::string& text = bench::benchText(bench::TenMegabytes);
    const std::string bytes = utf8ToWindows1251(text);
    bench::measureAgainstWordScan(state, text, [&] {
        OpenedTextFile opened = prepareTextFileBytes(bytes, "UTF-8");
        benchmark::DoNotOptimize(opened.preparedLines.data());
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OpenWindows1251File)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
