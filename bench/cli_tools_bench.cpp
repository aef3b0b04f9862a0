// verbonik-cli as whole processes against the tools a scripter would use instead, on a generated
// book of about 8 MB in Windows-1251: `convert` against iconv, `phonemes -i` against a perl one-liner with
// the same 20 000-word hash, and the peak memory of convert, search and phonemes as a multiple
// of the input's size. Each pair runs in turn, seven times; the median of the pairs' ratios is
// printed, so a machine whose load drifts still compares fairly.
//   cli_tools_bench [FOLDER] [--peaks] [--cli=PATH]
// Files are made in FOLDER, by default a temporary one; --peaks measures the peaks alone;
// --cli runs another build of verbonik-cli (an earlier one, to compare).
// The peaks are also given for the book in UTF-8 (search) and the sync the safe writer does is
// set beside iconv's output synced the same way. The search's peak is measured again on a book
// of about 100 MB in Windows-1251 (and in UTF-8), so that what it holds per input byte (the
// slope between the two sizes) and what it holds whatever the book (the constant) are both told.
#include "RussianTextGenerator.h"

#include "speech/PLSIndex.h"
#include "speech/PlsIndexFile.h"
#include "text/Delimiters.h"
#include "text/Encodings.h"
#include "text/ExtractAllWords.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace verbonik;
namespace fs = std::filesystem;

constexpr int Pairs = 7;
constexpr std::size_t IndexWords = 20000;

struct Run {
    double wall = 0;
    double peakMegabytes = 0;
};

// One whole process through the shell: its wall time and its peak resident memory.
Run run(const std::string& command)
{
    const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        std::exit(3);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(3);
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `ours` and `theirs` in turn: the median wall ratio and both medians.
void compare(const std::string& name, const std::string& ours, const std::string& theirs)
{
    std::vector<double> ratios, oursWall, theirsWall;
    run(ours);
    run(theirs);
    for (int pair = 0; pair < Pairs; ++pair) {
        const Run a = run(ours);
        const Run b = run(theirs);
        ratios.push_back(a.wall / b.wall);
        oursWall.push_back(a.wall);
        theirsWall.push_back(b.wall);
    }
    std::printf("%-34s %6.3f s  %6.3f s  ratio %.2f\n", name.c_str(), median(oursWall), median(theirsWall),
                median(ratios));
}

void peak(const std::string& name, const std::string& command, double inputMegabytes)
{
    std::vector<double> peaks;
    for (int i = 0; i < 3; ++i)
        peaks.push_back(run(command).peakMegabytes);
    const double megabytes = median(peaks);
    std::printf("%-34s peak %7.1f MB = %.2f x input (%.1f MB)\n", name.c_str(), megabytes, megabytes / inputMegabytes,
                inputMegabytes);
}

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// A book of `utf8Bytes` bytes in UTF-8 as `name`.txt, and in Windows-1251 as `name`1251.txt
// (a Russian letter takes two bytes of UTF-8, one of Windows-1251). One homograph in a hundred
// words, as in real books. Returns the text.
std::string makeBook(const fs::path& folder, const std::string& name, std::size_t utf8Bytes, std::uint32_t seed)
{
    std::string text = bench::generateRussianText(utf8Bytes, seed, 0.01);
    std::ofstream(folder / (name + "1251.txt"), std::ios::binary) << utf8ToWindows1251(text);
    std::ofstream(folder / (name + ".txt"), std::ios::binary) << text;
    return text;
}

// The book of about 8 MB in Windows-1251 and its larger sibling of about 100 MB, the index and
// the same words for perl.
void makeFiles(const fs::path& folder)
{
    makeBook(folder, "large", 175u << 20, 2);
    const std::string text = makeBook(folder, "book", 14u << 20, 1);
    // The same 20 000 words with their phonemes: as an index file, and as lines for perl.
    SortedWords words;
    ExtractAllWords(text, basicDelimiters(), words);
    PLSIndex index;
    std::ofstream hash(folder / "hash.txt", std::ios::binary);
    std::size_t n = 0;
    for (const std::string& word : words) {
        if (n++ % 2 != 0)
            continue;
        const std::string phoneme = "ph " + std::to_string(n);
        index.append(word + "=" + phoneme);
        hash << word << "\t<phoneme ph=\"" << phoneme << "\"/>\n";
        if (index.count() == IndexWords)
            break;
    }
    // The book's vocabulary is small: words it does not hold fill the hash up.
    for (std::size_t filler = index.count(); filler < IndexWords; ++filler) {
        const std::string word = "слово" + std::to_string(filler);
        index.append(word + "=ph " + std::to_string(filler));
        hash << word << "\t<phoneme ph=\"ph " << filler << "\"/>\n";
    }
    hash.close();
    saveIndexFile(folder / "IndexPLS.index", index);
}

double megabytesOf(const fs::path& file)
{
    return static_cast<double>(fs::file_size(file)) / 1048576.0;
}

// The peaks of one command on a book and on its larger sibling: what it holds per megabyte of
// input (the slope between the two) and what it holds whatever the input (the constant).
void peakGrowth(const std::string& name, const std::string& command, const fs::path& small, const fs::path& large)
{
    std::vector<double> smallPeaks, largePeaks;
    for (int i = 0; i < 3; ++i) {
        smallPeaks.push_back(run(command + " " + quoted(small)).peakMegabytes);
        largePeaks.push_back(run(command + " " + quoted(large)).peakMegabytes);
    }
    const double smallInput = megabytesOf(small);
    const double largeInput = megabytesOf(large);
    const double smallPeak = median(smallPeaks);
    const double largePeak = median(largePeaks);
    const double slope = (largePeak - smallPeak) / (largeInput - smallInput);
    std::printf("%-34s peak %7.1f MB on %.1f MB, %7.1f MB on %.1f MB: %.2f x input + %.1f MB\n", name.c_str(),
                smallPeak, smallInput, largePeak, largeInput, slope, smallPeak - slope * smallInput);
}

// convert and phonemes -i against iconv and perl, in time.
void compareWithTools(const std::string& cli, const fs::path& folder)
{
    const fs::path out = folder / "out.txt";
    compare("convert (cp1251 -> utf8) / iconv",
            cli + " convert " + quoted(folder / "book1251.txt") + " --to utf8 -o " + quoted(out),
            "iconv -f CP1251 -t UTF-8 " + quoted(folder / "book1251.txt") + " -o " + quoted(out));
    // What a script must do for the same guarantee: never a half file, the new one on disk
    // before it replaces the old.
    const fs::path staged = folder / "out.txt.new";
    compare("convert (cp1251 -> utf8) / iconv, sync, mv",
            cli + " convert " + quoted(folder / "book1251.txt") + " --to utf8 -o " + quoted(out),
            "iconv -f CP1251 -t UTF-8 " + quoted(folder / "book1251.txt") + " > " + quoted(staged) + " && sync " +
                quoted(staged) + " && mv " + quoted(staged) + " " + quoted(out));
    // Each word the hash knows becomes its markup, the rest stays: what phonemes does, less
    // its paragraph pauses and line preparation.
    const std::string perl =
        "perl -CSD -Mutf8 -e 'open my $h, \"<\", shift; my %p; while (<$h>) { chomp; my ($w, $m) = split /\\t/; "
        "$p{$w} = $m } while (<>) { s/(\\w+)/exists $p{lc $1} ? $p{lc $1} : $1/ge; print }' " +
        quoted(folder / "hash.txt") + " " + quoted(folder / "book.txt") + " > " + quoted(out);
    compare("phonemes -i / perl hash one-liner",
            cli + " phonemes " + quoted(folder / "book.txt") + " -i " + quoted(folder / "IndexPLS.index") + " -o " +
                quoted(out),
            perl);
}

} // namespace

int main(int argc, char** argv)
{
    fs::path folder = fs::temp_directory_path() / "verbonik_cli_tools_bench";
    std::vector<std::string> options;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--"))
            options.emplace_back(argv[i]);
        else
            folder = argv[i];
    }
    const bool peaksOnly = std::find(options.begin(), options.end(), "--peaks") != options.end();
    std::string cli = "'" VERBONIK_CLI "'";
    for (const std::string& option : options)
        if (option.starts_with("--cli="))
            cli = quoted(fs::path(option.substr(6)));
    // A child's peak counts what its parent held when it was started: the files are made, then
    // this program starts again, small, to run the commands.
    if (std::find(options.begin(), options.end(), "--files-made") == options.end()) {
        fs::create_directories(folder);
        makeFiles(folder);
        const std::string self = fs::canonical("/proc/self/exe").string();
        const std::string folderName = folder.string();
        std::vector<const char*> again = {self.c_str(), folderName.c_str(), "--files-made"};
        for (const std::string& option : options)
            again.push_back(option.c_str());
        again.push_back(nullptr);
        execv(self.c_str(), const_cast<char**>(again.data()));
        return 3;
    }
    const std::size_t ansiSize = fs::file_size(folder / "book1251.txt");
    const std::size_t utf8Size = fs::file_size(folder / "book.txt");
    std::printf("book: %.1f MB in Windows-1251, %.1f MB in UTF-8; hash of %zu words\n",
                static_cast<double>(ansiSize) / 1048576.0, static_cast<double>(utf8Size) / 1048576.0, IndexWords);
    const fs::path out = folder / "out.txt";
    if (!peaksOnly)
        compareWithTools(cli, folder);

    peak("the process alone (--version)", cli + " --version >/dev/null", 1);
    const double ansiMegabytes = static_cast<double>(ansiSize) / 1048576.0;
    const double utf8Megabytes = static_cast<double>(utf8Size) / 1048576.0;
    peak("convert", cli + " convert " + quoted(folder / "book1251.txt") + " -o " + quoted(out), ansiMegabytes);
    peak("convert --to utf8", cli + " convert " + quoted(folder / "book1251.txt") + " --to utf8 -o " + quoted(out),
         ansiMegabytes);
    peak("phonemes",
         cli + " phonemes " + quoted(folder / "book.txt") + " -i " + quoted(folder / "IndexPLS.index") + " -o " +
             quoted(out),
         utf8Megabytes);

    const std::string search = cli + " search -l '" VERBONIK_DATA_DIR "/Homographs.hmg' -o " + quoted(folder / "found.omo");
    peakGrowth("search, Windows-1251", search, folder / "book1251.txt", folder / "large1251.txt");
    peakGrowth("search, UTF-8", search, folder / "book.txt", folder / "large.txt");
    peakGrowth("search --mode two-pass, Windows-1251", search + " --mode two-pass", folder / "book1251.txt",
               folder / "large1251.txt");
    peakGrowth("search --format tsv, Windows-1251", search + " --format tsv", folder / "book1251.txt",
               folder / "large1251.txt");
    return 0;
}
