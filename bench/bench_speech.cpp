// PLS dictionaries, phoneme replacement and part files.
#include "BenchText.h"
#include "LiteralPhonemes.h"

#include "document/FileWriter.h"
#include "document/ZlibStream.h"
#include "speech/PLSIndex.h"
#include "speech/PhonemeReplacement.h"
#include "speech/PlsDictionary.h"
#include "speech/PlsIndexFile.h"
#include "speech/SpeechParts.h"
#include "text/PrepareText.h"

#include <pugixml.hpp>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

using namespace verbonik;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    // Elapsed steady-clock time as fractional seconds.
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Work>
double bestOfThree(Work work)
{
    // Starts far above any real run, so the first run always replaces it; the result is the
    // fastest of three runs.
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        work();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

// A made-up Russian word for every number: syllables, so there are as many distinct words as
// wanted.
std::string madeUpWord(std::uint32_t n)
{
    // The word is n written in base 24, one syllable per digit, lowest first: n = 25 gives 25 % 24
    // = 1 ("ро"), then n = 1 gives "ро" again, so "роро". Every syllable is four UTF-8 bytes, so
    // distinct numbers give distinct words.
    static const char* syllables[] = {"ка", "ро", "ми", "ту", "ле", "на", "во", "зи", "па", "ше", "ля", "до",
                                      "гу", "сё", "бы", "ре", "жа", "ко", "ны", "те", "лё", "ма", "хи", "фа"};
    std::string word;
    do {
        word += syllables[n % 24];
        n /= 24;
    } while (n > 0);
    return word;
}

// A book of about `bytes` bytes over 40 000 distinct made-up words (frequent ones often), with
// hyphenated pairs, punctuation and ellipses; lines of one to thirty sentences.
const std::string& speechBook(std::size_t bytes)
{
    // Cached by size: the same byte count returns the built text, and another count rebuilds it in
    // place. The returned reference therefore always shows the latest size.
    static std::string text;
    static std::size_t size = 0;
    if (size == bytes)
        return text;
    // The fixed seed 11 makes the same book on every run.
    std::mt19937 random(11);
    text.clear();
    // The last sentence can run past the target, so some room is reserved beyond it.
    text.reserve(bytes + 256);
    // The number of sentences left on the current line, from 1 to 30.
    std::size_t sentences = 1 + random() % 30;
    while (text.size() < bytes) {
        const int words = 3 + static_cast<int>(random() % 12);
        for (int i = 0; i < words; ++i) {
            // Frequent words come from the front of the vocabulary.
            const std::uint32_t rank = static_cast<std::uint32_t>(std::pow(random() % 40000 + 1.0, random() % 2 ? 1.0 : 0.6));
            text += madeUpWord(rank);
            // One word in 25 gets a hyphenated partner from the first 500 words.
            if (random() % 25 == 0)
                text += "-" + madeUpWord(random() % 500);
            // No separator after the sentence's last word; otherwise a comma one time in eight,
            // else a space.
            text += i + 1 < words ? (random() % 8 == 0 ? ", " : " ") : "";
        }
        const std::uint32_t end = random() % 10;
        // end 0–6 gives a full stop, 7–8 an ellipsis, 9 a question mark.
        text += end < 7 ? ". " : end < 9 ? "... " : "? ";
        if (--sentences == 0) {
            // Turns the trailing space of the sentence ending into a line break, which closes the
            // line.
            text.back() = '\n';
            sentences = 1 + random() % 30;
        }
    }
    size = bytes;
    return text;
}

// 300 000 entries, 3 000 of them words of the book, the rest words it never holds.
PLSIndex bigIndex()
{
    PLSIndex index;
    std::mt19937 random(5);
    for (std::uint32_t i = 0; i < 300000; ++i) {
        // Every hundredth entry (3 000 in all) takes a number below 40 000, as the book's words
        // do. The rest use 1 000 000 + i, above any number speechBook draws.
        const std::uint32_t n = i % 100 == 0 ? random() % 40000 : 1000000 + i;
        index.append(madeUpWord(n) + "=" + "ph " + std::to_string(i));
    }
    return index;
}

std::string bigDictionary()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lexicon version=\"1.0\" "
                      "xmlns=\"http://www.w3.org/2005/01/pronunciation-lexicon\" alphabet=\"ipa\" xml:lang=\"ru\">\n";
    // Every lexeme uses a number from 1 000 000 up, so the graphemes are all distinct.
    for (std::uint32_t i = 0; i < 300000; ++i)
        xml += "  <lexeme>\n    <grapheme>" + madeUpWord(1000000 + i) + "</grapheme>\n    <phoneme>ˈfo.nə " +
               std::to_string(i) + "</phoneme>\n  </lexeme>\n";
    return xml + "</lexicon>\n";
}

void BM_IndexDictionary300k(benchmark::State& state)
{
    const std::string xml = bigDictionary();
    // The baseline: pugixml parsing the same buffer alone, best of three.
    const double parseOnly = bestOfThree([&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    });
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        PLSIndex index;
        // Entries are moved into the index rather than copied.
        for (std::string& entry : readPlsDictionary(xml).entries)
            index.append(std::move(entry));
        benchmark::DoNotOptimize(index.count());
        total += secondsSince(start);
    }
    // The mean time per iteration divided by the best parse time.
    state.counters["ratio_to_xml_parse"] = total / static_cast<double>(state.iterations()) / parseOnly;
}
BENCHMARK(BM_IndexDictionary300k)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadIndex300k(benchmark::State& state)
{
    const PLSIndex index = bigIndex();
    // The baseline is a zlib round trip of the index's text.
    const double zlibOnly = bench::secondsOfZlibRoundTrip(std::string(index.text()));
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Each iteration both writes the file bytes and reads them back.
        const PLSIndex loaded = indexFromFileBytes(indexFileBytes(index), "IndexPLS.index");
        benchmark::DoNotOptimize(loaded.count());
        total += secondsSince(start);
    }
    state.counters["ratio_to_zlib"] = total / static_cast<double>(state.iterations()) / zlibOnly;
}
BENCHMARK(BM_SaveAndLoadIndex300k)->Unit(benchmark::kMillisecond);

// Loading alone (what start-up with autoload does), as a ratio to inflating the file.
void BM_LoadIndex300k(benchmark::State& state)
{
    // Built once, so each iteration times loading only.
    const std::string file = indexFileBytes(bigIndex());
    // The baseline is inflating the same file bytes, best of three.
    const double inflateOnly = bestOfThree([&] { benchmark::DoNotOptimize(inflateZlib(file).size()); });
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const PLSIndex loaded = indexFromFileBytes(file, "IndexPLS.index");
        benchmark::DoNotOptimize(loaded.count());
        total += secondsSince(start);
    }
    state.counters["ratio_to_inflate"] = total / static_cast<double>(state.iterations()) / inflateOnly;
}
BENCHMARK(BM_LoadIndex300k)->Unit(benchmark::kMillisecond);

void BM_LookUpEveryDistinctWord10MB(benchmark::State& state)
{
    const std::string& book = speechBook(bench::TenMegabytes);
    const PLSIndex index = bigIndex();
    SortedWords words;
    // The distinct words are extracted once, outside the timing; only the look-ups are measured.
    ExtractAllWords(book, basicDelimiters(), words);
    std::size_t found = 0;
    bench::measureAgainstWordScan(state, book, [&] {
        found = 0;
        for (const std::string& word : words)
            found += index.indexOfName(word) >= 0;
    });
    state.counters["distinct_words"] = static_cast<double>(words.size());
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_LookUpEveryDistinctWord10MB)->Unit(benchmark::kMillisecond);

void BM_PhonemeReplacement10MB(benchmark::State& state)
{
    const std::string& book = speechBook(bench::TenMegabytes);
    const PLSIndex index = bigIndex();
    std::size_t found = 0;
    bench::measureAgainstWordScan(state, book, [&] { found = SearchPLSWords(book, index).foundWords; });
    state.counters["found_words"] = static_cast<double>(found);
}
BENCHMARK(BM_PhonemeReplacement10MB)->Unit(benchmark::kMillisecond);

// The literal passes on 1 MB, for comparison with the one-pass replacement on the same text.
void BM_PhonemeLiteralPasses1MB(benchmark::State& state)
{
    // The first 1 << 20 bytes of the 10 MB book.
    const std::string book = speechBook(bench::TenMegabytes).substr(0, 1u << 20);
    const PLSIndex index = bigIndex();
    // The one-pass replacement on the same megabyte, best of three, is the denominator.
    const double onePass = bestOfThree([&] { benchmark::DoNotOptimize(SearchPLSWords(book, index).lines.size()); });
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(bench::literalPhonemePasses(book, index, 5).size());
        total += secondsSince(start);
    }
    state.counters["ratio_to_one_pass"] = total / static_cast<double>(state.iterations()) / onePass;
}
BENCHMARK(BM_PhonemeLiteralPasses1MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// The replaced 10 MB book into 10 KB parts, as a ratio to writing the same bytes as one file.
void BM_SplitIntoParts10MB(benchmark::State& state)
{
    const PLSIndex index = bigIndex();
    // The replaced and prepared lines and their joined text are made before any timing.
    const Lines prepared = PrepareText(SearchPLSWords(speechBook(bench::TenMegabytes), index).lines, false);
    // mkdtemp rewrites the XXXXXX in this array, so the template must be a writable array and not
    // a literal.
    char name[] = "/tmp/verbonik-bench-parts-XXXXXX";
    const std::filesystem::path folder = mkdtemp(name);
    const std::string whole = joinLines(prepared);
    const double oneFile = bestOfThree([&] { writeFileAtomically(folder / "whole.txt", whole); });
    double total = 0;
    std::size_t parts = 0;
    for (auto _ : state) {
        // A fresh copy for each split, made before the clock starts, so every timed split gets the
        // same input.
        Lines lines = prepared;
        const auto start = Clock::now();
        parts = SpliteCurrentWindow(lines, folder / "book.txt", true, 10).size();
        total += secondsSince(start);
    }
    // The temporary folder and all the parts are removed once the runs end.
    std::filesystem::remove_all(folder);
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["ratio_to_one_file"] = total / static_cast<double>(state.iterations()) / oneFile;
}
BENCHMARK(BM_SplitIntoParts10MB)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
