// verbonik-cli as whole processes against the tools a scripter would use instead, on a generated
// book of about 8 MB in Windows-1251: `convert` against iconv, `phonemes -i` against a perl one-liner with
// the same 20 000-word hash, and the peak memory of convert, search and phonemes as a multiple
// of the input's size. Each pair runs in turn, seven times; the median of the pairs' ratios is
// printed, so a machine whose load drifts still compares fairly.
//   cli_tools_bench [FOLDER]   (files are made in FOLDER, by default a temporary one)
// The peaks are also given for the book in UTF-8 (search) and the sync the safe writer does is
// set beside iconv's output synced the same way.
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

// The book in Windows-1251 and in UTF-8, the index and the same words for perl; the sizes of
// the two books.
std::pair<std::size_t, std::size_t> makeFiles(const fs::path& folder)
{
    // About 8 MB once in Windows-1251 (a Russian letter takes two bytes of UTF-8).
    const std::string text = bench::generateRussianText(14u << 20, 1, 0.01);
    const std::string ansi = utf8ToWindows1251(text);
    std::ofstream(folder / "book1251.txt", std::ios::binary) << ansi;
    std::ofstream(folder / "book.txt", std::ios::binary) << text;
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
    return {ansi.size(), text.size()};

}

} // namespace

int main(int argc, char** argv)
{
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "verbonik_cli_tools_bench";
    // A child's peak counts what its parent held when it was started: the files are made, then
    // this program starts again, small, to run the commands.
    if (argc < 3) {
        fs::create_directories(folder);
        makeFiles(folder);
        const std::string self = fs::canonical("/proc/self/exe").string();
        const std::string folderName = folder.string();
        const char* again[] = {self.c_str(), folderName.c_str(), "--files-made", nullptr};
        execv(self.c_str(), const_cast<char**>(again));
        return 3;
    }
    const std::size_t ansiSize = fs::file_size(folder / "book1251.txt");
    const std::size_t utf8Size = fs::file_size(folder / "book.txt");
    std::printf("book: %.1f MB in Windows-1251, %.1f MB in UTF-8; hash of %zu words\n",
                static_cast<double>(ansiSize) / 1048576.0, static_cast<double>(utf8Size) / 1048576.0, IndexWords);
    const std::string cli = "'" VERBONIK_CLI "'";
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

    peak("the process alone (--version)", cli + " --version >/dev/null", 1);
    const double ansiMegabytes = static_cast<double>(ansiSize) / 1048576.0;
    const double utf8Megabytes = static_cast<double>(utf8Size) / 1048576.0;
    peak("convert", cli + " convert " + quoted(folder / "book1251.txt") + " -o " + quoted(out), ansiMegabytes);
    peak("convert --to utf8", cli + " convert " + quoted(folder / "book1251.txt") + " --to utf8 -o " + quoted(out),
         ansiMegabytes);
    peak("search", cli + " search " + quoted(folder / "book1251.txt") + " -l '" VERBONIK_DATA_DIR
                   "/Homographs.hmg' -o " + quoted(folder / "found.omo"),
         ansiMegabytes);
    peak("search (the book in UTF-8)", cli + " search " + quoted(folder / "book.txt") + " -l '" VERBONIK_DATA_DIR
                   "/Homographs.hmg' -o " + quoted(folder / "found.omo"),
         utf8Megabytes);
    peak("phonemes",
         cli + " phonemes " + quoted(folder / "book.txt") + " -i " + quoted(folder / "IndexPLS.index") + " -o " +
             quoted(out),
         utf8Megabytes);
    return 0;
}
