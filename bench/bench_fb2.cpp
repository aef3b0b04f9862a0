// Importing a generated 5 MB FB2 book, as a ratio to a plain pugixml parse of the same file.
#include "RussianTextGenerator.h"

#include "document/Fb2Import.h"
#include "text/Lines.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>

namespace {

using namespace verbonik;

// A book: a description, then chapters of paragraphs (the generator's lines), a poem now
// and then.
const std::string& fb2Book()
{
    // Built once, on the first call; the one-line variant copies this same string.
    static const std::string book = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">\n"
                          "<description><title-info><author><first-name>Иван</first-name><last-name>Петров</last-name>"
                          "</author><book-title>Книга</book-title><annotation><p>Аннотация.</p></annotation>"
                          "</title-info></description>\n<body>\n";
        const Lines paragraphs = splitLines(bench::generateRussianText(5u << 20));
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            // Every 50th paragraph opens a new numbered section and closes the previous one,
            // except before the first. For example, i=100 closes chapter 2 and opens Глава 3.
            if (i % 50 == 0)
                xml += (i ? "</section>\n" : "") + std::string("<section>\n<title><p>Глава ") + std::to_string(i / 50 + 1) +
                       "</p></title>\n";
            // Every 17th paragraph, starting with the first, is preceded by the same two-line
            // poem.
            if (i % 17 == 0)
                xml += "<poem>\n<stanza>\n<v>Строка один,</v>\n<v>строка два.</v>\n</stanza>\n</poem>\n";
            // Paragraphs are inserted unescaped, which works because the generator's words and
            // punctuation contain no `<` or `&`.
            xml += "<p>" + paragraphs[i] + "</p>\n";
        }
        // The loop only closes a section when opening the next, so the last one is closed here.
        return xml + "</section>\n</body>\n</FictionBook>\n";
    }();
    return book;
}

double secondsOfPlainParse(const std::string& xml)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()).status);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The same book written on one line, as some tools save it.
const std::string& oneLineFb2Book()
{
    static const std::string book = [] {
        std::string xml = fb2Book();
        // Swapping each line feed for a space keeps every byte offset, so the two imports differ
        // only in line breaks.
        std::replace(xml.begin(), xml.end(), '\n', ' ');
        return xml;
    }();
    return book;
}

void importBook(benchmark::State& state, const std::string& xml)
{
    // The baseline is measured once before the loop; the counter is the mean iteration time
    // divided by it.
    const double baseline = secondsOfPlainParse(xml);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The timed work is parsing, extracting the FB2 text and normalising it into lines.
        const Lines lines = normaliseFb2Text(OpenFb2(xml).fb2Text);
        benchmark::DoNotOptimize(lines.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.counters["ratio_to_xml_parse"] = total / static_cast<double>(state.iterations()) / baseline;
}
void BM_ImportFb2Book(benchmark::State& state)
{
    importBook(state, fb2Book());
}
BENCHMARK(BM_ImportFb2Book)->Unit(benchmark::kMillisecond);

void BM_ImportOneLineFb2Book(benchmark::State& state)
{
    importBook(state, oneLineFb2Book());
}
BENCHMARK(BM_ImportOneLineFb2Book)->Unit(benchmark::kMillisecond);

} // namespace
