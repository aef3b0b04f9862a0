// The homograph search over a generated text with the shipped list plus 5 000 generated
// entries, as a ratio to one plain word-scanning pass; and the word-by-word search on 1 MB.
#include "BenchText.h"
#include "LiteralSearch.h"

#include "document/FileBytes.h"
#include "homographs/HomographList.h"
#include "homographs/SearchHomographs.h"

#include <random>

namespace {

using namespace verbonik;

// The shipped list and 5 000 made-up entries of two to four syllables.
const Lines& benchList()
{
    // Built once on first call and kept for the process, so every benchmark searches the same
    // list; the fixed seed 7 makes the 5 000 generated keys the same on every run.
    static const Lines sorted = [] {
        Lines lines = parseHomographList(readFileBytes(VERBONIK_DATA_DIR "/Homographs.hmg")).lines;
        const char* syllables[] = {"ра", "ко", "ми", "ту", "зе", "ло", "ва", "ны", "жу", "пе", "до", "ст"};
        std::mt19937 random(7);
        for (int i = 0; i < 5000; ++i) {
            std::string key;
            // Two, three or four syllables: for example random() giving 10 makes 10 % 3 = 1, so
            // three syllables.
            const int count = 2 + static_cast<int>(random() % 3);
            for (int s = 0; s < count; ++s)
                key += syllables[random() % std::size(syllables)];
            // Each generated entry maps its key to itself.
            lines.push_back(key + "=" + key);
        }
        // The generated keys are appended in random order after the shipped lines, so the whole
        // list is sorted once here.
        return sortIgnoringCase(lines);
    }();
    return sorted;
}

void searchOnce(const std::string& text, bool lowerMode)
{
    // A fresh table for each call, so found records do not pile up across iterations.
    FoundTable table;
    SearchHomographs({text, benchList(), lowerMode, 3}, table);
    // Reading the record count keeps the search's result in use so it cannot be optimised away.
    benchmark::DoNotOptimize(table.recordCount());
}

void BM_SearchAllHomographs(benchmark::State& state)
{
    const std::string& text = bench::benchText(static_cast<std::size_t>(state.range(0)));
    // Called before measuring so that reading, generating and sorting the list fall outside the
    // timed work.
    benchList();
    bench::measureAgainstWordScan(state, text, [&] { searchOnce(text, true); });
}
// The range is the text size: 10 MB, then 1 MB.
BENCHMARK(BM_SearchAllHomographs)->Arg(bench::TenMegabytes)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_SearchOnePass(benchmark::State& state)
{
    const std::string& text = bench::benchText(bench::TenMegabytes);
    benchList();
    bench::measureAgainstWordScan(state, text, [&] { searchOnce(text, false); });
}
BENCHMARK(BM_SearchOnePass)->Unit(benchmark::kMillisecond);

void BM_SearchWordByWord1MB(benchmark::State& state)
{
    const std::string& text = bench::benchText(1 << 20);
    benchList();
    bench::measureAgainstWordScan(state, text, [&] {
        benchmark::DoNotOptimize(bench::searchLiterally(text, benchList(), true, 3, false).size());
    });
}
// The word-by-word search runs a single iteration.
BENCHMARK(BM_SearchWordByWord1MB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
