#pragma once

#include "RussianTextGenerator.h"

#include "text/Delimiters.h"
#include "text/ExtractAllWords.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace verbonik::bench {

inline constexpr std::size_t TenMegabytes = 10u << 20;

// The generated text of `bytes` bytes, made once per size.
inline const std::string& benchText(std::size_t bytes)
{
    static std::string text;
    static std::size_t size = 0;
    if (size != bytes) {
        text = generateRussianText(bytes);
        size = bytes;
    }
    return text;
}

// Seconds of one plain word-scanning pass (ExtractAllWords) over the text: the unit every
// benchmark's ratio is given in. The best of three runs.
inline double secondsOfOneWordScan(const std::string& text)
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

// Seconds of compressing `bytes` at the best zlib level and inflating them again, zlib alone:
// the unit of the file benchmarks. The best of three runs.
inline double secondsOfZlibRoundTrip(const std::string& bytes)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        uLongf size = compressBound(static_cast<uLong>(bytes.size()));
        std::string packed(size, '\0');
        compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
        uLongf unpackedSize = static_cast<uLongf>(bytes.size());
        std::string unpacked(bytes.size(), '\0');
        uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize,
                   reinterpret_cast<const Bytef*>(packed.data()), size);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Seconds of `gzip -9` and `gunzip` on `bytes` written to a file, the tools users know; 0
// when gzip cannot be run. The best of three runs.
inline double secondsOfGzipRoundTrip(const std::string& bytes)
{
    const std::string file = (std::filesystem::temp_directory_path() / "verbonik_bench_gzip").string();
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string pack = "gzip -9 -c '" + file + "' > '" + file + ".gz'";
    const std::string unpack = "gunzip -c '" + file + ".gz' > /dev/null";
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(pack.c_str()) != 0 || std::system(unpack.c_str()) != 0)
            return 0;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove(file);
    std::filesystem::remove(file + ".gz");
    return best;
}

// Times `work` per iteration and reports the ratio to one word-scanning pass over `text`.
template <typename Work>
void measureAgainstWordScan(benchmark::State& state, const std::string& text, Work work)
{
    const double baseline = secondsOfOneWordScan(text);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratio_to_word_scan"] = total / static_cast<double>(state.iterations()) / baseline;
}

} // namespace verbonik::bench
