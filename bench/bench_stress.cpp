// The stress notations on a 10 MB book, as a ratio to one plain word-scanning pass: writing
// the capital-vowel stresses as "+" and as U+0301, and reading them back.
#include "BenchText.h"

#include "homographs/HomographList.h"
#include "stress/StressNotation.h"
#include "text/Words.h"

#include <fstream>
#include <iterator>

namespace {

using namespace verbonik;

// The book with a stress in every third word of two syllables or more: its last vowel
// written as a capital, as a review writes a variant.
const std::string& stressedBook()
{
    static const std::string book = [] {
        std::string text = bench::benchText(bench::TenMegabytes);
        std::size_t wordNumber = 0;
        forEachWord(std::string_view(text), searchDelimiters(), [&](std::string_view word, std::size_t offset) {
            if (++wordNumber % 3 != 0)
                return;
            // Lower-case Cyrillic vowels are D0 B0 (а), D0 B5 (е), D0 B8 (и), D0 BE (о), D1 83 (у),
            // D1 8B (ы), D1 8D (э), D1 8E (ю), D1 8F (я); their capitals are D0 90..D0 AF.
            for (std::size_t at = word.size(); at >= 4; at -= 2) {
                auto* bytes = reinterpret_cast<unsigned char*>(text.data() + offset + at - 2);
                const bool lowA = bytes[0] == 0xD0 && (bytes[1] == 0xB0 || bytes[1] == 0xB5 || bytes[1] == 0xB8 || bytes[1] == 0xBE);
                const bool lowU = bytes[0] == 0xD1 && (bytes[1] == 0x83 || bytes[1] == 0x8B || bytes[1] == 0x8D ||
                                                       bytes[1] == 0x8E || bytes[1] == 0x8F);
                if (lowA) {
                    bytes[1] = static_cast<unsigned char>(bytes[1] - 0x20);
                    return;
                }
                if (lowU) {
                    bytes[0] = 0xD0;
                    bytes[1] = static_cast<unsigned char>(bytes[1] + 0x20);
                    return;
                }
            }
        });
        return text;
    }();
    return book;
}

const StressedSpellings& shippedVariants()
{
    static const StressedSpellings variants = [] {
        std::ifstream file(VERBONIK_DATA_DIR "/Homographs.hmg", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        return StressedSpellings(parseHomographList(bytes).lines);
    }();
    return variants;
}

void writeAs(benchmark::State& state, StressNotation notation)
{
    const std::string& book = stressedBook();
    const StressedSpellings& variants = shippedVariants();
    state.counters["stresses"] = static_cast<double>(countStresses(book, variants));
    bench::measureAgainstWordScan(state, book, [&] {
        benchmark::DoNotOptimize(writeStressesAs(book, notation, variants).data());
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
}

void BM_WriteStressesAsPlus(benchmark::State& state)
{
    writeAs(state, StressNotation::Plus);
}
BENCHMARK(BM_WriteStressesAsPlus)->Unit(benchmark::kMillisecond);

void BM_WriteStressesAsAcute(benchmark::State& state)
{
    writeAs(state, StressNotation::Acute);
}
BENCHMARK(BM_WriteStressesAsAcute)->Unit(benchmark::kMillisecond);

void readFrom(benchmark::State& state, StressNotation notation)
{
    const StressedSpellings& variants = shippedVariants();
    const std::string marked = writeStressesAs(stressedBook(), notation, variants);
    bench::measureAgainstWordScan(state, marked, [&] {
        benchmark::DoNotOptimize(readStressMarks(marked, variants).text.data());
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * marked.size()));
}

void BM_ReadPlusStresses(benchmark::State& state)
{
    readFrom(state, StressNotation::Plus);
}
BENCHMARK(BM_ReadPlusStresses)->Unit(benchmark::kMillisecond);

void BM_ReadAcuteStresses(benchmark::State& state)
{
    readFrom(state, StressNotation::Acute);
}
BENCHMARK(BM_ReadAcuteStresses)->Unit(benchmark::kMillisecond);

// A book without any stress: what every save and every opening pays.
void BM_WritePlainBookAsPlus(benchmark::State& state)
{
    const std::string& book = bench::benchText(bench::TenMegabytes);
    bench::measureAgainstWordScan(state, book, [&] {
        benchmark::DoNotOptimize(writeStressesAs(book, StressNotation::Plus, shippedVariants()).data());
    });
}
BENCHMARK(BM_WritePlainBookAsPlus)->Unit(benchmark::kMillisecond);

void BM_ReadPlainBook(benchmark::State& state)
{
    const std::string& book = bench::benchText(bench::TenMegabytes);
    bench::measureAgainstWordScan(state, book, [&] {
        benchmark::DoNotOptimize(readStressMarks(book, shippedVariants()).text.data());
    });
}
BENCHMARK(BM_ReadPlainBook)->Unit(benchmark::kMillisecond);

} // namespace
