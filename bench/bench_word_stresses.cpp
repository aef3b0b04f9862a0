// "Ударения во всех словах" on a 10 MB book: the look-up of every word and the replacement, as
// ratios to one plain word-scanning pass (the best runs of each, in processor time), with the share of the multi-vowel words that carry a
// stress afterwards; and the reading of Festival's dictionary, its time and memory. The book is
// the FB2 file named by VERBONIK_BENCH_BOOK (real prose, repeated up to 10 MB), else the
// generated text. Run: VERBONIK_BENCH_BOOK=book.fb2 build/bin/verbonik_bench --benchmark_filter=Stress
#include "BenchText.h"

#include "document/FileBytes.h"
#include "document/Fb2Import.h"
#include "homographs/HomographList.h"
#include "stress/WordStresses.h"
#include "text/Lines.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>

namespace {

using namespace verbonik;

// The book's text, repeated up to 10 MB, and what it is.
struct StressBook {
    std::string text;
    std::string name;
};

const StressBook& stressBook()
{
    static const StressBook book = [] {
        StressBook made;
        const char* path = std::getenv("VERBONIK_BENCH_BOOK");
        if (path == nullptr || *path == '\0') {
            made.text = bench::benchText(bench::TenMegabytes);
            made.name = "generated text";
            return made;
        }
        const std::string once = joinLines(normaliseFb2Text(OpenFb2(readFileBytes(path)).fb2Text)) + "\n";
        while (made.text.size() < bench::TenMegabytes)
            made.text += once;
        made.name = path;
        return made;
    }();
    return book;
}

const StressSources& sources()
{
    static const std::shared_ptr<const StressDictionary> dictionary =
        sharedStressDictionary(std::string(FestvoxDictionaryPath));
    static const StressSources made = [] {
        StressSources sources;
        sources.dictionary = dictionary.get();
        sources.homographs = homographKeys(loadHomographList(VERBONIK_DATA_DIR "/Homographs.hmg").lines);
        return sources;
    }();
    return made;
}

// Seconds of processor time this thread has used: on a machine busy with other work the
// wall clock says more about the others than about the work.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The best of the runs against the best of five word scans, both in processor time.
template <typename Work>
void measureBest(benchmark::State& state, const std::string& text, Work work)
{
    double baseline = 1e9;
    for (int run = 0; run < 5; ++run) {
        SortedWords words;
        const double start = threadSeconds();
        benchmark::DoNotOptimize(ExtractAllWords(text, searchDelimiters(), words));
        baseline = std::min(baseline, threadSeconds() - start);
    }
    double best = 1e9;
    for (auto _ : state) {
        const double start = threadSeconds();
        work();
        const double seconds = threadSeconds() - start;
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
    }
    state.counters["ratio_to_word_scan"] = best / baseline;
}

// Every known word's stress, as the dialog ticks them, by the survey's word index.
std::vector<std::string> everyKnownStress(const StressSurvey& survey)
{
    std::vector<std::string> chosen;
    chosen.reserve(survey.known.size());
    for (const WordStress& word : survey.known)
        chosen.push_back(word.stressed);
    return chosen;
}

void StressLookUp(benchmark::State& state)
{
    const std::string& text = stressBook().text;
    StressSurvey survey;
    measureBest(state, text, [&] { survey = surveyStresses(text, sources()); });
    std::size_t stressed = 0;
    for (const WordStress& word : survey.known)
        stressed += word.count;
    std::size_t unknown = 0;
    for (const WordStress& word : survey.unknown)
        unknown += word.count;
    const double multi = static_cast<double>(survey.multiVowelWords);
    state.counters["coverage_percent"] = 100.0 * static_cast<double>(stressed + survey.alreadyStressed) / multi;
    state.counters["dictionary_knew_percent"] =
        100.0 * static_cast<double>(stressed) / static_cast<double>(stressed + unknown);
    state.counters["homographs_percent"] = 100.0 * static_cast<double>(survey.homographWords) / multi;
    state.SetLabel(stressBook().name + ": " + std::to_string(survey.known.size()) + " words known, " +
                   std::to_string(survey.unknown.size()) + " unknown");
}

void StressReplacement(benchmark::State& state)
{
    const std::string& text = stressBook().text;
    const StressSurvey survey = surveyStresses(text, sources());
    const std::vector<std::string> chosen = everyKnownStress(survey);
    measureBest(state, text, [&] { benchmark::DoNotOptimize(applyEdits(text, stressEdits(text, survey, chosen))); });
}

// The look-up and the replacement together, as "Замена" after the dialog with every word ticked.
void StressWhole(benchmark::State& state)
{
    const std::string& text = stressBook().text;
    measureBest(state, text, [&] {
        const StressSurvey survey = surveyStresses(text, sources());
        benchmark::DoNotOptimize(applyEdits(text, stressEdits(text, survey, everyKnownStress(survey))));
    });
}

// Memory handed out by malloc, in MB.
double allocatedMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void StressDictionaryReading(benchmark::State& state)
{
    if (!std::filesystem::exists(FestvoxDictionaryPath)) {
        state.SkipWithError("festvox-ru is not installed");
        return;
    }
    double megabytes = 0;
    std::size_t forms = 0;
    for (auto _ : state) {
        const double before = allocatedMegabytes();
        const StressDictionary dictionary = StressDictionary::load(FestvoxDictionaryPath);
        megabytes = allocatedMegabytes() - before;
        forms = dictionary.size();
    }
    state.counters["memory_MB"] = megabytes;
    state.counters["forms"] = static_cast<double>(forms);
}

} // namespace

BENCHMARK(StressLookUp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(StressReplacement)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(StressWhole)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(StressDictionaryReading)->Unit(benchmark::kMillisecond)->Iterations(3);
