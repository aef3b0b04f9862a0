// What a shelf script can trust: a book read only in part, bytes that are no text, a list
// that is none, a read-only output and stale parts all end in a non-zero exit that names the
// file; reviewed word lists, encoding names and pipes work as scripts write them.
#include "CliRun.h"

#include "text/Encodings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Two lines of UTF-8 Russian text, each ending in a newline. Conversions are compared against it
// byte for byte, and the damaged copy below overwrites its bytes 13 and 40.
const std::string Text = "Старый замок стоял на холме. Мука была хорошая, а жизнь — мука.\n"
                         "Дорога шла вдоль реки, и дорога эта была ему дорога.\n";

// Returns `size` pseudo-random bytes. Because the seed is fixed at 11, every call starts the same
// sequence, so two calls with the same size give identical bytes and a failing case repeats
// exactly.
std::string randomBytes(std::size_t size)
{
    std::mt19937 generator(11);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Each test gets its own folder holding the fixture book, the PLS dictionary, the shipped
// homograph list and book.txt. The program runs with that folder as its working directory, so bare
// file names in arguments resolve there.
class CliTrust : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path fixtures = VERBONIK_FIXTURES_DIR;
        // The fixture book's bytes are kept in book_ so that tests can derive damaged copies from
        // it without reading the file again.
        book_ = bytesOf(fixtures / "book.fb2");
        writeBytes(at("book.fb2"), book_);
        fs::copy_file(fixtures / "dictionary.pls", at("dictionary.pls"));
        // The shipped homograph list is copied under the name list.hmg, which the search cases
        // pass with -l.
        fs::copy_file(fs::path(VERBONIK_DATA_DIR) / "Homographs.hmg", at("list.hmg"));
        writeBytes(at("book.txt"), Text);
    }

    fs::path at(const std::string& name) const { return folder_.path() / name; }
    // Passes the arguments and optional standard input to runCli with the test folder as working
    // directory. The result carries the exit code and the captured out and err text.
    CliRun cli(const std::vector<std::string>& arguments, const std::string& input = {}) const
    {
        return runCli(folder_.path(), arguments, input);
    }
    // Collects bare file names of the folder's direct entries into a set, so comparisons do not
    // depend on directory order. directory_iterator throws if the folder does not exist.
    std::set<std::string> namesIn(const std::string& folder) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(at(folder)))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string book_;

private:
    TemporaryFolder folder_;
};

} // namespace

// Every input that cannot be read whole as text must give exit code 2 and an error that begins
// with the command and the file name. It must also leave no out.txt behind.
TEST_F(CliTrust, ABookReadOnlyInPartOrNoTextFailsByNameAndWritesNothing)
{
    // A book cut short, and one with NUL bytes inside a paragraph.
    writeBytes(at("cut.fb2"), book_.substr(0, book_.size() / 2));
    std::string nuls = book_;
    // The +3 steps past the "<p>" tag found after "<body", so the three NUL bytes land inside the
    // first paragraph's text rather than in markup.
    nuls.insert(nuls.find("<p>", nuls.find("<body")) + 3, std::string("\0\0\0", 3));
    writeBytes(at("nuls.fb2"), nuls);
    // A UTF-8 text with two damaged sequences, a zip archive, random bytes.
    std::string damaged = Text;
    // The expected message names offset 13, the first of the two damaged bytes, so the report
    // points at the earliest bad byte.
    damaged[13] = '\xFF';
    damaged[40] = '\xC0';
    writeBytes(at("damaged.txt"), damaged);
    // Eight header bytes are followed by 2000 random ones. The expected message names offset 2,
    // which lies inside the header, before any random byte.
    writeBytes(at("Book.fb2.zip"), std::string("PK\x03\x04\x14\x00\x00\x00", 8) + randomBytes(2000));
    // 1 << 20 gives 1048576 bytes. Its expected message stops before the offset, because the
    // offset depends on where the first bad sequence falls.
    writeBytes(at("random.txt"), randomBytes(1 << 20));

    struct Case {
        std::string file;
        std::string message;
    };
    // The messages are prefixes, since rfind(message, 0) == 0 only tests the start of err.
    // Whatever follows the named offset is free to vary.
    const std::vector<Case> cases = {
        {"cut.fb2", "verbonik-cli convert: cut.fb2: Ошибка: файл не является fb2-файлом. Книга прочитана не целиком"},
        {"nuls.fb2", "verbonik-cli convert: nuls.fb2: Ошибка: файл не является fb2-файлом."},
        {"damaged.txt", "verbonik-cli convert: damaged.txt: Файл не похож на текст: байт по смещению 13 "},
        {"Book.fb2.zip", "verbonik-cli convert: Book.fb2.zip: Файл не похож на текст: байт по смещению 2 "},
        {"random.txt", "verbonik-cli convert: random.txt: Файл не похож на текст: байт по смещению "},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.file);
        const CliRun run = cli({"convert", one.file, "-o", "out.txt"});
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err.rfind(one.message, 0), 0u) << run.err;
        // This is checked after every case, so an out.txt left by one case would also fail each
        // case after it.
        EXPECT_FALSE(fs::exists(at("out.txt")));
    }
    // --partial writes what could be read, and still fails.
    const CliRun partial = cli({"convert", "cut.fb2", "--partial", "-o", "out.txt"});
    EXPECT_EQ(partial.code, 2);
    EXPECT_NE(partial.err.find("записана прочитанная часть"), std::string::npos) << partial.err;
    EXPECT_NE(bytesOf(at("out.txt")).find("Глава первая"), std::string::npos);
    // --from still forces an encoding.
    EXPECT_EQ(cli({"convert", "damaged.txt", "--from", "cp1251", "-o", "-"}).code, 0);
}

TEST_F(CliTrust, TextWithoutAMarkIsReadInTheEncodingItsBytesShow)
{
    // The UTF-16 copies, little- and big-endian, must both come out on stdout as exactly the UTF-8
    // Text.
    writeBytes(at("le.txt"), verbonik::utf8ToUtf16Le(Text));
    writeBytes(at("be.txt"), verbonik::utf8ToUtf16Be(Text));
    writeBytes(at("ansi.txt"), verbonik::utf8ToWindows1251(Text));
    for (const char* file : {"le.txt", "be.txt"}) {
        const CliRun run = cli({"convert", file, "-o", "-"});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, Text) << file;
    }
    // An honest Windows-1251 text is read so and written so again.
    EXPECT_EQ(cli({"convert", "ansi.txt", "-o", "-"}).out, verbonik::utf8ToWindows1251(Text));
    // The TSV search results must be identical for the Windows-1251 copy and the UTF-8 book.txt,
    // which shows both are decoded to the same words.
    EXPECT_EQ(cli({"search", "ansi.txt", "-l", "list.hmg", "--format", "tsv"}).out,
              cli({"search", "book.txt", "-l", "list.hmg", "--format", "tsv"}).out);
}

TEST_F(CliTrust, AListOrDictionaryThatIsNoneFails)
{
    writeBytes(at("random.bin"), randomBytes(4096));
    // picture.png and picture.pls get the same 16-byte header and the same 500 seeded random
    // bytes, so they are byte-identical. Only the extension and the command that reads them
    // differ.
    writeBytes(at("picture.png"), std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) + randomBytes(500));
    writeBytes(at("empty.pls"), "");
    writeBytes(at("picture.pls"), std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) + randomBytes(500));
    // This file is well-formed XML with an empty lexicon, so it gets past the format check and
    // must fail for having no entries.
    writeBytes(at("nothing.pls"), "<?xml version=\"1.0\"?>\n<lexicon/>\n");
    // The file is not empty, but it holds only blank lines, so it contains no record.
    writeBytes(at("empty.hmg"), "\n\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"search", "book.txt", "-l", "random.bin", "-o", "out.omo"}, "random.bin: Файл не является текстом"},
        {{"search", "book.txt", "-l", "picture.png", "-o", "out.omo"}, "picture.png: Файл не является текстом"},
        {{"search", "book.txt", "-l", "empty.hmg", "-o", "out.omo"}, "empty.hmg: В списке омографов нет ни одной записи."},
        {{"index", "empty.pls", "-o", "out.index"}, "empty.pls: Файл пуст"},
        {{"index", "picture.pls", "-o", "out.index"}, "picture.pls: Файл не является словарём PLS"},
        {{"index", "nothing.pls", "-o", "out.index"}, "nothing.pls: В словаре нет ни одной записи."},
        {{"phonemes", "book.txt", "-d", "picture.pls", "-o", "out.txt"}, "picture.pls: Файл не является словарём PLS"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.arguments[3]);
        const CliRun run = cli(one.arguments);
        EXPECT_EQ(run.code, 2);
        // The expected prefix is built from arguments[0], so each case also checks that its own
        // command's name leads the message.
        EXPECT_EQ(run.err.rfind("verbonik-cli " + one.arguments[0] + ": " + one.message, 0), 0u) << run.err;
        // All five outputs are checked after every case, including the .dmp files that an index
        // run could leave beside its dictionary.
        for (const char* output : {"out.omo", "out.index", "out.txt", "empty.pls.dmp", "picture.pls.dmp"})
            EXPECT_FALSE(fs::exists(at(output))) << output;
    }
}

TEST_F(CliTrust, SplitLeavesNoStalePartsAndNoFolderAfterAFailure)
{
    std::string text;
    // 700 numbered lines make the text long enough that both --size 5 and --size 10 yield many
    // parts, in different counts.
    for (int line = 0; line < 700; ++line)
        text += "Строка " + std::to_string(line) + " текста, чтобы частей было много и разных.\n";
    writeBytes(at("long.txt"), text);
    // ASSERT ends the test here if the first split fails, because the later checks compare against
    // its part count.
    ASSERT_EQ(cli({"split", "long.txt", "--size", "5", "-o", "parts"}).code, 0);
    const std::size_t small = namesIn("parts").size();
    const CliRun larger = cli({"split", "long.txt", "--size", "10", "-o", "parts"});
    EXPECT_EQ(larger.code, 0) << larger.err;
    const std::set<std::string> names = namesIn("parts");
    // Doubling the size must leave fewer names than the first run did. That holds only if the
    // first run's surplus parts were removed.
    EXPECT_LT(names.size(), small);
    std::size_t parts = 0;
    for (const std::string& name : names) {
        if (name == ".long.parts")
            continue;
        ++parts;
        // Parts are numbered from 1 in set order. The number is padded to three digits, plus one
        // extra zero when the name is not 12 characters long. For example, part 7 named
        // "long_007.txt" is 12 long, giving "long_" + "" + "00" + "7" + ".txt". The padding keeps
        // lexicographic order the same as numeric order.
        EXPECT_EQ(name, "long_" + std::string(name.size() == 12 ? "" : "0") +
                            std::string(3 - std::to_string(parts).size(), '0') + std::to_string(parts) + ".txt");
        // Every part carries the byte-order mark, the first as well.
        EXPECT_EQ(bytesOf(at("parts/" + name)).substr(0, 3), "\xEF\xBB\xBF") << name;
    }
    // Besides the numbered parts, .long.parts is the only other entry allowed in the folder.
    EXPECT_EQ(parts + 1, names.size());

    // An empty text leaves no folder behind, a folder it did not make stays.
    writeBytes(at("empty.txt"), "");
    // An empty text fails with exit 2 and leaves neither new nor new/parts behind. The parts
    // folder that already existed keeps its files.
    EXPECT_EQ(cli({"split", "empty.txt", "-o", "new/parts"}).code, 2);
    EXPECT_FALSE(fs::exists(at("new")));
    EXPECT_EQ(cli({"split", "empty.txt", "-o", "parts"}).code, 2);
    EXPECT_TRUE(fs::exists(at("parts/long_001.txt")));
}

TEST_F(CliTrust, AReadOnlyOutputIsRefusedForAnOrdinaryUser)
{
    // The user's own folder, where the user may create files, with a read-only file in it.
    const fs::path home = at("user");
    fs::create_directory(home);
    writeBytes(home / "book.txt", Text);
    writeBytes(home / "ro.txt", "прежний");
    ::chmod((home / "ro.txt").c_str(), 0444);
    // Under root, the folder and its files are handed to uid and gid 65534. The test folder is
    // opened to 0755 so that owner can reach them.
    if (::geteuid() == 0) {
        ::chmod(at("").c_str(), 0755);
        // The empty name makes home / "" the folder itself, so the loop changes owner on home,
        // book.txt and ro.txt.
        for (const char* name : {"", "book.txt", "ro.txt"})
            ASSERT_EQ(::chown((home / name).c_str(), 65534, 65534), 0);
    }
    const CliRun run = runCliAs(home, {"convert", "book.txt", "-o", "ro.txt"}, "", true);
    EXPECT_EQ(run.code, 3) << run.err;
    // err is compared whole, trailing newline included, so nothing else may be printed there. Exit
    // code 3 marks this refusal.
    EXPECT_EQ(run.err, "verbonik-cli convert: ro.txt: Файл \"ro.txt\" только для чтения: записать его нельзя.\n");
    EXPECT_EQ(bytesOf(home / "ro.txt"), "прежний");
    // rw.txt does not exist yet, and creating it in the same folder succeeds. This shows the
    // refusal is about the read-only file, not the folder.
    EXPECT_EQ(runCliAs(home, {"convert", "book.txt", "-o", "rw.txt"}, "", true).code, 0);
}

TEST_F(CliTrust, ReviewedWordListsDecideWhatIsReplaced)
{
    writeBytes(at("words.txt"),
               "Royallib.ru и Warhammer, зaмок.\nОн сказал: и я в дом, и т.д., а потом с л о в о, в разрядку.\n");
    // Without a list: only the Russian words with Latin look-alikes, only letter-spaced words.
    const std::string foreign = cli({"foreign", "words.txt", "--replace", "-o", "-"}).out;
    // Without a list, Royallib.ru and Warhammer stay Latin, and only the Russian word with a Latin
    // look-alike is turned Cyrillic. Only the start of the output is compared.
    EXPECT_EQ(foreign.rfind("Royallib.ru и Warhammer, замок.\n", 0), 0u) << foreign;
    const CliRun spaced = cli({"spaced", "words.txt", "--replace", "-o", "-"});
    // Without a list, only the letter-spaced word is compressed, while the one-letter words and
    // "т.д." stay as they were.
    EXPECT_NE(spaced.out.find("и я в дом, и т.д., а потом слово, в разрядку."), std::string::npos) << spaced.out;
    // A list made by the command, edited, and given back.
    const std::string listed = cli({"spaced", "words.txt"}).out;
    // Without --replace, the command prints its candidates. The run of one-letter words appears on
    // its own line with its surrounding spaces.
    EXPECT_NE(listed.find(" и я в \n"), std::string::npos) << listed;
    writeBytes(at("chosen.txt"), "и я в\n");
    const CliRun chosen = cli({"spaced", "words.txt", "--replace", "--words", "chosen.txt", "-o", "-"});
    // Given back without its spaces, the chosen run is compressed to "ияв" and the letter-spaced
    // word stays spaced. So a list replaces the default choice rather than adding to it.
    EXPECT_NE(chosen.out.find("сказал: ияв дом, и т.д., а потом с л о в о,"), std::string::npos) << chosen.out;
    writeBytes(at("latin.txt"), "Warhammer\n");
    const std::string latin = cli({"foreign", "words.txt", "--replace", "--words", "latin.txt", "-o", "-"}).out;
    // Warhammer, named in the list, gets its look-alikes replaced even though it is wholly Latin.
    // The mixed word, not in the list, keeps its Latin letter.
    EXPECT_EQ(latin.rfind("Royallib.ru и Wаrhаmmеr, зaмок.\n", 0), 0u) << latin;
    // --words without --replace is a command-line fault, which gives exit 1 rather than the 2 used
    // for file faults.
    EXPECT_EQ(cli({"foreign", "words.txt", "--words", "latin.txt"}).code, 1);
}

TEST_F(CliTrust, EncodingNamesOptionValuesAndPipesAsScriptsWriteThem)
{
    const std::string ansi = verbonik::utf8ToWindows1251(Text);
    // book.txt is UTF-8, so all four spellings of the name must reproduce Text unchanged.
    for (const char* name : {"UTF-8", "utf-8", "UTF8", "utf8"})
        EXPECT_EQ(cli({"convert", "book.txt", "--to", name, "-o", "-"}).out, Text) << name;
    for (const char* name : {"CP1251", "windows-1251", "Windows-1251", "cp1251"})
        EXPECT_EQ(cli({"convert", "book.txt", "--to", name, "-o", "-"}).out, ansi) << name;
    // Only the first two bytes of the UTF-16LE output are checked.
    EXPECT_EQ(cli({"convert", "book.txt", "--to", "UTF-16LE", "-o", "-"}).out.substr(0, 2), "\xFF\xFE");
    // An unsupported encoding name is a command-line fault and gives exit 1.
    EXPECT_EQ(cli({"convert", "book.txt", "--to", "koi8-r", "-o", "-"}).code, 1);
    // -oFILE as getopt takes it.
    EXPECT_EQ(cli({"convert", "book.txt", "-oout.txt"}).code, 0);
    EXPECT_EQ(bytesOf(at("out.txt")), Text);
    // /dev/stdin and a process substitution are read as streams.
    const CliRun stdinByName = cli({"convert", "/dev/stdin", "-o", "-"}, Text);
    EXPECT_EQ(stdinByName.code, 0) << stdinByName.err;
    EXPECT_EQ(stdinByName.out, Text);
    // VERBONIK_CLI is pasted in by string-literal concatenation. bash hands the program a pipe
    // path for <(cat book.txt), and stderr is discarded. system returns 0 only when the whole
    // command exits with 0.
    const std::string substitution = "cd '" + at("").string() + "' && bash -c '\"" VERBONIK_CLI
                                     "\" convert <(cat book.txt) -o piped.txt' 2>/dev/null";
    EXPECT_EQ(std::system(substitution.c_str()), 0);
    EXPECT_EQ(bytesOf(at("piped.txt")), Text);
}

TEST_F(CliTrust, OnATerminalTheProgressLineIsClearedBeforeOtherOutput)
{
    // The check uses `command -v`, so the test skips on any system where script is not on the
    // PATH.
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "script (util-linux) is missing: no terminal to run on";
    // Standard output and error both on one terminal, as a user at the prompt has them.
    const std::string command = "cd '" + at("").string() + "' && script -qec \"'" VERBONIK_CLI
                                "' search book.txt -l list.hmg --format tsv\" /dev/null >terminal.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string screen = bytesOf(at("terminal.txt"));
    EXPECT_NE(screen.find("Ожидайте завершения загрузки..."), std::string::npos) << screen;
    // A carriage return and the erase-line escape must come right before the first TSV row, so the
    // progress line is wiped before results appear.
    EXPECT_NE(screen.find("\r\033[Kcheck\tomograph\t"), std::string::npos) << screen;
    // No result row may be glued directly after the progress text's trailing dots.
    EXPECT_EQ(screen.find("...check"), std::string::npos) << screen;
}
