// Found-list files and the multi-record replacement.
#include "BenchText.h"

#include "review/FoundListFile.h"
#include "review/HomographPattern.h"
#include "review/Replacement.h"
#include "homographs/SearchHomographs.h"

#include <map>

namespace {

using namespace verbonik;

std::vector<FoundRecord> manyRecords(std::size_t count)
{
    std::vector<FoundRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        records.push_back({i % 2 ? std::optional<bool>(true) : std::nullopt, i % 3 ? "замок" : "мука", "0",
                           "Старый замок стоял на горе, номер " + std::to_string(i), static_cast<int>(i % 50)});
    return records;
}

// Saving and loading 100 000 records as the program does (the image made, compressed, inflated
// and read piece by piece), as ratios to zlib alone and to gzip -9 + gunzip on the same image.
void BM_SaveAndLoadFoundList(benchmark::State& state)
{
    const std::vector<FoundRecord> records = manyRecords(100000);
    const std::string image = writeTableImage(records);
    const double zlibOnly = bench::secondsOfZlibRoundTrip(image);
    const double gzip = bench::secondsOfGzipRoundTrip(image);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<FoundRecord> loaded = readFoundListStream(foundListStream(records));
        benchmark::DoNotOptimize(loaded.size());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double seconds = total / static_cast<double>(state.iterations());
    state.counters["ratio_to_zlib"] = seconds / zlibOnly;
    if (gzip > 0)
        state.counters["ratio_to_gzip"] = seconds / gzip;
}
BENCHMARK(BM_SaveAndLoadFoundList)->Unit(benchmark::kMillisecond);

// Mode "все" over 10 000 records of one homograph spread through a 10 MB text.
void BM_ReplaceAllTenThousandRecords(benchmark::State& state)
{
    const std::string& base = bench::benchText(bench::TenMegabytes);
    constexpr std::size_t Records = 10000;
    const std::size_t stride = base.size() / Records;
    std::string text;
    text.reserve(base.size() + Records * 32);
    std::vector<std::string> phrases;
    for (std::size_t i = 0; i < Records; ++i) {
        const std::string phrase = "знак " + std::to_string(i) + " замок ";
        text.append(base, i * stride, stride);
        text += "\n" + phrase + "\n";
        phrases.push_back(phrase);
    }
    const Regex expression(translatePattern("((^)|(\\s))(замок)", "-\"()"), true);
    const std::vector<std::string> variants = {"замок", "зАмок", "замОк"};
    bench::measureAgainstWordScan(state, text, [&] {
        std::string document = text;
        std::string lower = lowerTextOf(document);
        FoundTable table;
        for (const auto& phrase : phrases)
            table.append({std::nullopt, "замок", "0", phrase, std::nullopt});
        table.setFilter([](const FoundRecord&) { return true; });
        table.setFiltered(true);
        ReplacementContext context{document, lower, expression, variants, "-\"()"};
        ReplaceSelect(table, context, ReplaceMode::All, 1);
        benchmark::DoNotOptimize(document.data());
    });
}
BENCHMARK(BM_ReplaceAllTenThousandRecords)->Unit(benchmark::kMillisecond);

// The records the search finds for "замок" in the 10 MB generated book, one in ten changed so
// its phrase is not found again, every third one marked; the phrases overlap and repeat as in
// a book. Density 0: the generator's own (a fifth of the words are homographs, tens of
// thousands of records); 1: a realistic one, a hundredth.
struct SearchedBook {
    const std::string& text;
    std::vector<FoundRecord> records;
};

const SearchedBook& searchedBook(int density)
{
    static const std::string realistic = bench::generateRussianText(bench::TenMegabytes, 1, 0.01);
    static std::map<int, SearchedBook> books;
    if (const auto found = books.find(density); found != books.end())
        return found->second;
    const std::string& text = density == 0 ? bench::benchText(bench::TenMegabytes) : realistic;
    FoundTable found;
    SearchHomographs({text, Lines{"замок=зАмок,замОк"}, true, 3}, found);
    std::vector<FoundRecord> records = found.records();
    for (std::size_t i = 0; i < records.size(); i += 10)
        records[i].phrase += " нет";
    for (std::size_t i = 0; i < records.size(); i += 3)
        records[i].check = true;
    return books.emplace(density, SearchedBook{text, std::move(records)}).first->second;
}

// One replacement command in `mode` on `records` (all shown, the last one current) over `text`,
// as a ratio to one word scan.
void replaceAsTheProgramDoes(benchmark::State& state, const std::string& text, const std::vector<FoundRecord>& records,
                             ReplaceMode mode)
{
    const Regex expression(translatePattern("(^|\\s)(замок)(\\b|$)", ReplacementSeparators), true);
    const std::vector<std::string> variants = {"замок", "зАмок", "замОк"};
    bench::measureAgainstWordScan(state, text, [&] {
        std::string document = text;
        std::string lower = lowerTextOf(document);
        FoundTable table;
        table.assign(records);
        table.setFilter([](const FoundRecord&) { return true; });
        table.setFiltered(true);
        table.last();
        ReplacementContext context{document, lower, expression, variants, ReplacementSeparators};
        ReplaceSelect(table, context, mode, 1);
        benchmark::DoNotOptimize(document.data());
    });
    state.counters["records"] = static_cast<double>(records.size());
}

// The same on the searched book; under the cursor the last record costs most.
void replaceInSearchedBook(benchmark::State& state, ReplaceMode mode)
{
    const SearchedBook& book = searchedBook(static_cast<int>(state.range(0)));
    replaceAsTheProgramDoes(state, book.text, book.records, mode);
}

// Mode "все" on every searched record.
void BM_ReplaceAllSearchedRecords(benchmark::State& state)
{
    replaceInSearchedBook(state, ReplaceMode::All);
}
BENCHMARK(BM_ReplaceAllSearchedRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// Mode "по выбору" on the marked third of the searched records.
void BM_ReplaceBySelectionSearchedRecords(benchmark::State& state)
{
    replaceInSearchedBook(state, ReplaceMode::BySelection);
}
BENCHMARK(BM_ReplaceBySelectionSearchedRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// F3 in mode "под курсором" on the last searched record: its place is told from the records
// before it.
void BM_ReplaceUnderCursorLastSearchedRecord(benchmark::State& state)
{
    replaceInSearchedBook(state, ReplaceMode::UnderCursor);
}
BENCHMARK(BM_ReplaceUnderCursorLastSearchedRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// Mode "по выбору" on 4 000 marked records of one line repeated through the text, each line
// holding the homograph twice: each record's place is told by the records before it, so the
// time grows with the square of the records sharing one phrase.
void BM_ReplaceBySelectionRefrain(benchmark::State& state)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "Замок стоял, и замок спал.\n";
    FoundTable found;
    SearchHomographs({text, Lines{"замок=зАмок,замОк"}, true, 3}, found);
    std::vector<FoundRecord> records = found.records();
    for (FoundRecord& record : records)
        record.check = true;
    replaceAsTheProgramDoes(state, text, records, ReplaceMode::BySelection);
}
BENCHMARK(BM_ReplaceBySelectionRefrain)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
