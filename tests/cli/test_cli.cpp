// verbonik-cli as scripts use it: exit codes, messages, standard streams, whole outputs.
#include "CliRun.h"

#include "homographs/FoundTable.h"
#include "review/FoundListFile.h"
#include "text/Encodings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Both lines repeat their homographs; the tsv check below expects "мука" counted twice in the
// first line's phrase.
const std::string BookText = "Старый замок стоял на холме. Мука была хорошая, а жизнь — мука.\n"
                             "Дорога шла вдоль реки, и дорога эта была ему дорога.\n";

// A folder with the inputs every case reads, good and bad, and the results of the good ones.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test works on copies in its own folder; the homograph list is copied as list.hmg.
        const fs::path fixtures = VERBONIK_FIXTURES_DIR;
        fs::copy_file(fixtures / "book.fb2", at("book.fb2"));
        fs::copy_file(fixtures / "dictionary.pls", at("dictionary.pls"));
        fs::copy_file(fs::path(VERBONIK_DATA_DIR) / "Homographs.hmg", at("list.hmg"));
        writeBytes(at("book.txt"), BookText);
        // notbook.fb2 has an fb2 name without fb2 content. bad.pls breaks off inside its second
        // lexeme after one whole lexeme, which the index case expects to give output anyway.
        writeBytes(at("notbook.fb2"), "это не книга\n<<<\n");
        writeBytes(at("bad.omo"), "не список омографов");
        writeBytes(at("bad.index"), "не индекс");
        writeBytes(at("bad.pls"), "<?xml version=\"1.0\"?>\n<lexicon>\n<lexeme><grapheme>кто</grapheme>"
                                  "<phoneme>k t o</phoneme></lexeme>\n<lexeme><grapheme>что</grap");
        writeBytes(at("empty.txt"), "");
        // file.txt is a plain file, so any path under it cannot be created; the write cases use
        // this to get exit code 3.
        writeBytes(at("file.txt"), "a file, so nothing can be written under it");
        // found.omo and phonemes.txt are results that the apply and split cases read; ASSERT stops
        // the test if they cannot be made.
        ASSERT_EQ(cli({"search", "book.txt", "-l", "list.hmg", "-o", "found.omo"}).code, 0);
        ASSERT_EQ(cli({"phonemes", "book.fb2", "-d", "dictionary.pls", "-o", "phonemes.txt"}).code, 0);
    }

    fs::path at(const std::string& name) const { return folder_.path() / name; }
    const fs::path& folder() const { return folder_.path(); }
    CliRun cli(const std::vector<std::string>& arguments, const std::string& input = {}) const
    {
        // The CLI runs in the fixture folder, so relative names in the arguments resolve there.
        return runCli(folder_.path(), arguments, input);
    }

private:
    TemporaryFolder folder_;
};

struct Case {
    std::vector<std::string> arguments;
    int code;
    std::string message;  // what standard error holds; empty: nothing at all
    std::string output;   // the file (or folder) the case writes when it succeeds
};

} // namespace

TEST_F(CliTest, ExitCodesAndMessagesOfEverySubcommand)
{
    const std::string unreadable = "Не удалось прочитать файл";
    const std::string unwritable = "Не удалось записать файл";
    const std::string notFb2 = "Ошибка: файл не является fb2-файлом.";
    // Codes: 0 is success, 2 is an input that cannot be read or is not valid, and 3 is an output
    // that cannot be written. Command-line errors give 1 in the next test.
    const std::vector<Case> cases = {
        // convert
        {{"convert", "book.fb2", "-o", "out.txt"}, 0, "", "out.txt"},
        {{"convert", "notbook.fb2", "-o", "out.txt"}, 2, notFb2, ""},
        {{"convert", "none.txt", "-o", "out.txt"}, 2, unreadable, ""},
        {{"convert", "book.txt", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
        // search
        {{"search", "book.fb2", "-l", "list.hmg", "-o", "out.omo"}, 0, "", "out.omo"},
        {{"search", "notbook.fb2", "-l", "list.hmg", "-o", "out.omo"}, 2, notFb2, ""},
        {{"search", "book.txt", "-l", "none.hmg", "-o", "out.omo"}, 2, "none.hmg: " + unreadable, ""},
        {{"search", "book.txt", "-l", "list.hmg", "-o", "file.txt/out.omo"}, 3, unwritable, ""},
        // apply
        {{"apply", "book.txt", "found.omo", "-l", "list.hmg", "-o", "out.txt"}, 0, "", "out.txt"},
        {{"apply", "book.txt", "bad.omo", "-l", "list.hmg", "-o", "out.txt"}, 2, "", ""},
        {{"apply", "book.txt", "none.omo", "-l", "list.hmg", "-o", "out.txt"}, 2, unreadable, ""},
        {{"apply", "book.txt", "found.omo", "-l", "list.hmg", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
        // phonemes
        {{"phonemes", "book.fb2", "-d", "dictionary.pls", "-o", "out.txt"}, 0, "", "out.txt"},
        {{"phonemes", "book.fb2", "-i", "bad.index", "-o", "out.txt"}, 2, "\"bad.index\" повреждён", ""},
        {{"phonemes", "book.fb2", "-d", "none.pls", "-o", "out.txt"}, 2, "none.pls: Файл не найден.", ""},
        {{"phonemes", "book.fb2", "-d", "dictionary.pls", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
        // index: a dictionary broken half-way gives what came before the fault, as in the window
        {{"index", "dictionary.pls", "-o", "out.index"}, 0, "", "out.index"},
        {{"index", "bad.pls", "-o", "out.index"}, 0, "verbonik-cli index: bad.pls: Ошибка в словаре", "out.index"},
        {{"index", "none.pls", "-o", "out.index"}, 2, "none.pls: Файл не найден.", ""},
        {{"index", "dictionary.pls", "-o", "file.txt/out.index"}, 3, unwritable, ""},
        // split
        {{"split", "phonemes.txt", "-o", "parts"}, 0, "", "parts/phonemes_001.txt"},
        {{"split", "empty.txt", "-o", "parts"}, 2, "Текст пуст: файлы не записаны.", ""},
        {{"split", "none.txt", "-o", "parts"}, 2, unreadable, ""},
        {{"split", "phonemes.txt", "-o", "file.txt/parts"}, 3, "file.txt/parts", ""},
        // the clean-ups and the split by contents
        {{"hyphens", "book.txt", "-o", "out.txt"}, 0, "", "out.txt"},
        {{"hyphens", "notbook.fb2", "-o", "out.txt"}, 2, notFb2, ""},
        {{"hyphens", "none.txt", "-o", "out.txt"}, 2, unreadable, ""},
        {{"hyphens", "book.txt", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
        {{"paragraphs", "book.fb2", "--by", "indent", "-o", "out.txt"}, 0, "", "out.txt"},
        {{"paragraphs", "notbook.fb2", "-o", "out.txt"}, 2, notFb2, ""},
        {{"paragraphs", "none.txt", "-o", "out.txt"}, 2, unreadable, ""},
        {{"paragraphs", "book.txt", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
        {{"names", "book.fb2", "-o", "out.txt"}, 0, "", "out.txt"},
        {{"names", "notbook.fb2", "-o", "out.txt"}, 2, notFb2, ""},
        {{"names", "none.txt", "-o", "out.txt"}, 2, unreadable, ""},
        {{"names", "book.fb2", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
        {{"contents", "book.fb2", "-o", "parts"}, 0, "", "parts/book_001.txt"},
        {{"contents", "notbook.fb2", "-o", "parts"}, 2, notFb2, ""},
        {{"contents", "none.txt", "-o", "parts"}, 2, unreadable, ""},
        {{"contents", "book.fb2", "-o", "file.txt/parts"}, 3, "file.txt/parts", ""},
        // foreign letters, letter-spaced words, notes
        {{"foreign", "book.fb2", "--replace", "-o", "out.txt"}, 0, "", "out.txt"},
        {{"foreign", "notbook.fb2", "--replace", "-o", "out.txt"}, 2, notFb2, ""},
        {{"foreign", "none.txt", "-o", "out.txt"}, 2, unreadable, ""},
        {{"foreign", "book.fb2", "--replace", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
        {{"spaced", "book.fb2", "-o", "out.txt"}, 0, "verbonik-cli spaced: book.fb2: Слова в разрядку не найдены.",
         "out.txt"},
        {{"spaced", "notbook.fb2", "-o", "out.txt"}, 2, notFb2, ""},
        {{"spaced", "none.txt", "-o", "out.txt"}, 2, unreadable, ""},
        {{"spaced", "book.txt", "--replace", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
        {{"notes", "book.fb2", "--style", "2", "-o", "out.txt"}, 0, "", "out.txt"},
        {{"notes", "notbook.fb2", "-o", "out.txt"}, 2, notFb2, ""},
        {{"notes", "none.txt", "-o", "out.txt"}, 2, unreadable, ""},
        {{"notes", "book.fb2", "-o", "file.txt/out.txt"}, 3, unwritable, ""},
    };
    for (const Case& one : cases) {
        std::string line;
        for (const std::string& argument : one.arguments)
            line += argument + " ";
        // Each failure report names the command line of its case.
        SCOPED_TRACE(line);
        // Outputs of earlier cases are removed, so the existence checks and the "out" scan below
        // see only this case's files.
        fs::remove_all(at("parts"));
        for (const char* name : {"out.txt", "out.omo", "out.index"})
            fs::remove(at(name));
        const CliRun run = cli(one.arguments);
        EXPECT_EQ(run.code, one.code) << run.err;
        // No case writes to standard output, because each one names its output with -o.
        EXPECT_TRUE(run.out.empty());
        // Only a success with no message must leave standard error empty. A success with a
        // warning, such as index on bad.pls or spaced, is checked by substring like a failure.
        if (one.message.empty() && one.code == 0) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(one.message), std::string::npos) << run.err;
        }
        // Every line on standard error starts with the program and the command.
        for (std::size_t line = 0; line < run.err.size(); line = run.err.find('\n', line) + 1) {
            EXPECT_EQ(run.err.find("verbonik-cli " + one.arguments[0] + ": ", line), line) << run.err;
        }
        // For split and contents the output named is the first part file inside the folder.
        if (!one.output.empty()) {
            EXPECT_TRUE(fs::exists(at(one.output)));
        }
        // A command that fails leaves no output and no temporary file behind.
        if (one.code != 0) {
            // Any entry whose name contains "out" counts as a left-behind output; no fixture name
            // contains it.
            for (const auto& entry : fs::directory_iterator(folder()))
                EXPECT_EQ(entry.path().filename().string().find("out"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(CliTest, CommandLinesThatAreNotUnderstood)
{
    // Here every row expects exit code 1, whatever its code field says; only the message is read.
    const std::vector<Case> cases = {
        {{}, 1, "Использование: verbonik-cli КОМАНДА", ""},
        {{"translate", "book.txt"}, 1, "неизвестная команда «translate»", ""},
        {{"convert", "book.txt"}, 1, "укажите, куда записать результат", ""},
        {{"convert", "book.txt", "-o", "out.txt", "--colour"}, 1, "неизвестный параметр «--colour»", ""},
        {{"convert", "book.txt", "-o", "out.txt", "--to", "koi8"}, 1, "--to: значение «koi8» не подходит", ""},
        {{"convert", "book.txt", "-o", "out.txt", "-o", "again.txt"}, 1, "указан дважды", ""},
        {{"convert", "book.txt", "other.txt", "-o", "out.txt"}, 1, "лишний аргумент «other.txt»", ""},
        {{"convert", "-o"}, 1, "нужно значение", ""},
        {{"search", "book.txt", "--words", "5", "-o", "out.omo"}, 1, "--words: нужно целое число от 1 до 4", ""},
        {{"apply", "book.txt", "found.omo", "--all", "-o", "out.txt"}, 1, "--all и --variant N задаются вместе", ""},
        {{"phonemes", "book.txt", "-o", "out.txt"}, 1, "одно из двух", ""},
        {{"phonemes", "book.txt", "-i", "x.index", "-d", "y.pls", "-o", "out.txt"}, 1, "одно из двух", ""},
        {{"split", "phonemes.txt", "-o", "parts", "--size", "4"}, 1, "--size: нужно целое число от 5 до 60", ""},
        {{"split", "phonemes.txt", "-o", "parts", "--size", "5", "--whole"}, 1, "не задаются вместе", ""},
        {{"split", "-", "-o", "parts"}, 1, "--name", ""},
        {{"paragraphs", "book.txt", "--by", "lines", "-o", "out.txt"}, 1, "--by: значение «lines» не подходит", ""},
        {{"contents", "book.fb2"}, 1, "одно из двух", ""},
        {{"contents", "book.fb2", "-o", "parts", "--only", "1,9"}, 1, "--only: в оглавлении строки с 1 по 5", ""},
        {{"contents", "book.fb2", "-o", "parts", "--pause", "300"}, 1, "--pause: нужно целое число от 500 до 1200", ""},
        {{"foreign", "book.fb2", "--mixed"}, 1, "--mixed задаётся с --replace", ""},
        {{"foreign", "book.fb2", "--replace"}, 1, "укажите, куда записать результат", ""},
        {{"notes", "book.fb2", "--style", "4", "-o", "out.txt"}, 1, "--style: нужно целое число от 1 до 3", ""},
    };
    for (const Case& one : cases) {
        const CliRun run = cli(one.arguments);
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_NE(run.err.find(one.message), std::string::npos) << run.err;
        // A refused command line writes nothing at all.
        EXPECT_FALSE(fs::exists(at("out.txt")));
        EXPECT_FALSE(fs::exists(at("parts")));
    }
}

TEST_F(CliTest, HelpAndVersion)
{
    const CliRun overall = cli({"--help"});
    EXPECT_EQ(overall.code, 0);
    for (const char* name :
         {"convert", "search", "apply", "phonemes", "index", "split", "hyphens", "paragraphs", "names", "contents",
          "foreign", "spaced", "notes", "speak"}) {
        // The general help lists each command on a line indented by two spaces, followed by a
        // space.
        EXPECT_NE(overall.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;
        const CliRun help = cli({name, "--help"});
        EXPECT_EQ(help.code, 0);
        // rfind(prefix, 0) == 0 checks that the text starts with prefix.
        EXPECT_EQ(help.out.rfind(std::string("Использование: verbonik-cli ") + name + " ", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("-o"), std::string::npos) << name;
    }
    // --list prints the number of each contents line and its title, separated by a tab.
    EXPECT_NE(cli({"contents", "book.fb2", "--list"}).out.find("2\tГлава первая\n3\tГлава вторая\n"), std::string::npos);

    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.code, 0);
    // VERBONIK_VERSION_TEXT is joined to the literals around it, so it must expand to a string
    // literal.
    EXPECT_EQ(version.out, "verbonik-cli " VERBONIK_VERSION_TEXT "\n");
}

TEST_F(CliTest, StandardInputAndOutputStandForFiles)
{
    // "-" in and out gives what the files give; a book on standard input is known by its start.
    ASSERT_EQ(cli({"convert", "book.fb2", "-o", "book-from-file.txt"}).code, 0);
    // The fb2 bytes come in on standard input and are recognised as a book by their start.
    const CliRun book = cli({"convert", "-", "-o", "-"}, bytesOf(at("book.fb2")));
    EXPECT_EQ(book.code, 0);
    EXPECT_EQ(book.out, bytesOf(at("book-from-file.txt")));
    EXPECT_EQ(book.err, "");

    // Windows-1251 bytes in give the same bytes out.
    const CliRun text = cli({"convert", "-", "-o", "-"}, verbonik::utf8ToWindows1251(BookText));
    EXPECT_EQ(text.out, verbonik::utf8ToWindows1251(BookText));  // read as Windows-1251, written so again

    // A found list as text on standard output: one line a record, with its frequency.
    const CliRun tsv = cli({"search", "book.txt", "-l", "list.hmg", "--mode", "all", "--format", "tsv"});
    EXPECT_EQ(tsv.code, 0);
    EXPECT_EQ(tsv.out.rfind("check\tomograph\tindex\tphrase\tcount\n", 0), 0u);
    EXPECT_NE(tsv.out.find("\tмука\t0\tхолме. Мука была хорошая, а жизнь — мука.\t2\n"), std::string::npos) << tsv.out;
    // "-" as input reads the search text from standard input.
    const CliRun jsonl = cli({"search", "-", "-l", "list.hmg", "--format", "jsonl"}, BookText);
    EXPECT_NE(jsonl.out.find("{\"check\":null,\"omograph\":\"дорога\",\"index\":\"0\",\"phrase\":"),
              std::string::npos) << jsonl.out;

    // The pipeline of the README: phonemes to standard output, split from standard input.
    const CliRun phonemes = cli({"phonemes", "book.fb2", "-d", "dictionary.pls", "-o", "-"});
    EXPECT_EQ(phonemes.out, bytesOf(at("phonemes.txt")));
    // --name gives the parts a base name when the text comes from standard input; split - without
    // it is refused in the command-line test.
    EXPECT_EQ(cli({"split", "-", "--name", "phonemes.txt", "-o", "piped"}, phonemes.out).code, 0);
    EXPECT_EQ(cli({"split", "phonemes.txt", "-o", "named"}).code, 0);
    EXPECT_EQ(bytesOf(at("piped/phonemes_001.txt")), bytesOf(at("named/phonemes_001.txt")));
}

TEST_F(CliTest, OutputsAreWholeOrNotWritten)
{
    // A text Windows-1251 cannot hold whole is refused, and the file that stood stays.
    writeBytes(at("accent.txt"), "\xEF\xBB\xBFза\xCC\x81мок\nи ещё \xE2\x84\x96 1\n");
    writeBytes(at("out.txt"), "прежний");
    const CliRun refused = cli({"convert", "accent.txt", "--to", "cp1251", "-o", "out.txt"});
    EXPECT_EQ(refused.code, 2);
    // The message gives the count and the line of the character, and suggests --to utf8.
    EXPECT_NE(refused.err.find("В кодировке Windows-1251 нельзя записать символов: 1.\nСтрока 1: «\xCC\x81»"),
              std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--to utf8"), std::string::npos);
    EXPECT_EQ(bytesOf(at("out.txt")), "прежний");

    // UTF-16LE carries its mark and reads back as the same text.
    ASSERT_EQ(cli({"convert", "accent.txt", "--to", "utf16le", "-o", "utf16.txt"}).code, 0);
    EXPECT_EQ(bytesOf(at("utf16.txt")).substr(0, 2), "\xFF\xFE");
    // Converting back to UTF-8 must give exactly the bytes of accent.txt.
    EXPECT_EQ(cli({"convert", "utf16.txt", "--to", "utf8", "-o", "-"}).out, bytesOf(at("accent.txt")));

    // --from reads the bytes as told.
    writeBytes(at("utf8.txt"), "Старый замок");
    // The UTF-8 bytes, read as Windows-1251 and written as UTF-8, must equal windows1251ToUtf8 of
    // the same bytes.
    EXPECT_EQ(cli({"convert", "utf8.txt", "--from", "cp1251", "--to", "utf8", "-o", "-"}).out,
              verbonik::windows1251ToUtf8("Старый замок"));

    // A full disk behind standard output is a failed write.
    const std::string inFolder = "cd '" + folder().string() + "' && ";
    const std::string cliCommand = inFolder + "'" VERBONIK_CLI "' ";
    // Every write to /dev/full fails, so the command must exit with the failed-write code 3.
    const int full = std::system((cliCommand + "convert book.fb2 -o - >/dev/full 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(full), 3);
    // A pipe named as the output is written into, not replaced by a file.
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
    const int piped =
        std::system((inFolder + "(cat pipe >from-pipe.txt &) && '" VERBONIK_CLI "' convert book.txt -o pipe").c_str());
    EXPECT_EQ(WEXITSTATUS(piped), 0);
    // Waits up to 100 times 20 ms for cat to copy the whole text.
    for (int wait = 0; wait < 100 && bytesOf(at("from-pipe.txt")).size() < BookText.size(); ++wait)
        usleep(20000);
    EXPECT_EQ(bytesOf(at("from-pipe.txt")), BookText);
    EXPECT_TRUE(fs::is_fifo(at("pipe")));
    // A reader still waiting, had nothing been written, gets the end of the pipe.
    const int release = open(at("pipe").c_str(), O_WRONLY | O_NONBLOCK);
    if (release >= 0)
        close(release);
}

TEST_F(CliTest, WordsAreListedOrRewritten)
{
    // The expected list shows the first three words hold Latin letters; the line also has a
    // letter-spaced word and a note [1] with its "Примечания" section.
    writeBytes(at("words.txt"), "Cтарый зaмок, Paris и с л о в о в разрядку.\nТекст[1].\n\nПримечания\n1\nСноска.\n");
    EXPECT_EQ(cli({"foreign", "words.txt"}).out, "Cтарый\nзaмок\nParis\n");
    // "Выбрать смешанные" leaves the word wholly in Latin letters.
    const std::string mixed = cli({"foreign", "words.txt", "--replace", "--mixed", "-o", "-"}).out;
    EXPECT_EQ(mixed.substr(0, mixed.find(" и ")), "Старый замок, Paris");
    // The spaced run is printed with the spaces around it.
    EXPECT_EQ(cli({"spaced", "words.txt"}).out, " и с л о в о в \n");
    const CliRun notes = cli({"notes", "words.txt", "--style", "3", "--remove-section", "-o", "-"});
    // With style 3 the note marker is replaced by the note text in brackets, and --remove-section
    // drops the notes section.
    EXPECT_EQ(notes.out, "Cтарый зaмок, Paris и с л о в о в разрядку.\nТекст [Сноска.].\n");
    // A text without notes is written unchanged with exit code 0, and standard error carries a
    // warning.
    const CliRun without = cli({"notes", "book.txt", "-o", "-"});
    EXPECT_EQ(without.code, 0);
    EXPECT_EQ(without.out, BookText);
    EXPECT_NE(without.err.find("Примечания в тексте не найдены."), std::string::npos);
}

TEST_F(CliTest, ApplyWritesTheReviewIntoTheText)
{
    const std::string edition = "Старый замок стоял на холме.\nМука была хорошая, а жизнь у них была мука.\n"
                                "Дорога шла вдоль реки.\n";
    writeBytes(at("edition.txt"), edition);
    ASSERT_EQ(cli({"search", "edition.txt", "-l", "list.hmg", "-o", "edition.omo"}).code, 0);
    // Without a decision nothing changes; --all gives every record the variant, homograph by
    // homograph, as "все" does.
    EXPECT_EQ(cli({"apply", "edition.txt", "edition.omo", "-l", "list.hmg", "-o", "-"}).out, edition);
    const CliRun all =
        cli({"apply", "edition.txt", "edition.omo", "-l", "list.hmg", "--all", "--variant", "1", "-o", "-"});
    EXPECT_EQ(all.code, 0) << all.err;
    // The capital letter shows the stress of variant 1 in each homograph.
    EXPECT_EQ(all.out, "Старый зАмок стоял на холме.\nМука была хорошая, а жизнь у них была мУка.\n"
                       "Дорога шла вдоль рЕки.\n");

    // A list reviewed in the window on the first edition: "замок" got its second variant, the
    // rest is undecided; the new edition has a preface and keeps the phrase.
    writeBytes(at("reviewed.omo"),
               verbonik::foundListStream({{std::nullopt, "замок", "2", "Старый замОк стоял на холме.", 1},
                                          {std::nullopt, "мука", "0", "жизнь у них была мука.", 1}}));
    // The preface moves the phrases, yet the reviewed record is still found by its phrase and
    // applied.
    const CliRun reviewed = cli({"apply", "-", "reviewed.omo", "-l", "list.hmg", "-o", "-"}, "Предисловие.\n" + edition);
    EXPECT_EQ(reviewed.code, 0);
    EXPECT_EQ(reviewed.out, "Предисловие.\nСтарый замОк стоял на холме.\nМука была хорошая, а жизнь у них была мука.\n"
                            "Дорога шла вдоль реки.\n");
    // Records whose phrase the text does not hold fail the command, and nothing is written,
    // unless the script allows it.
    const CliRun lost = cli({"apply", "-", "reviewed.omo", "-l", "list.hmg", "-o", "-"}, "Другая книга.\n");
    // The missing record makes the command exit with 2 and write nothing to standard output.
    EXPECT_EQ(lost.code, 2);
    EXPECT_EQ(lost.out, "");
    EXPECT_NE(lost.err.find("verbonik-cli apply: reviewed.omo: Не заменено записей: 1. "), std::string::npos)
        << lost.err;
    const CliRun skipped =
        cli({"apply", "-", "reviewed.omo", "-l", "list.hmg", "--skip-missing", "-o", "-"}, "Другая книга.\n");
    EXPECT_EQ(skipped.code, 0);
    // With --skip-missing the text is written unchanged, and the same warning still appears.
    EXPECT_EQ(skipped.out, "Другая книга.\n");
    EXPECT_NE(skipped.err.find("verbonik-cli apply: reviewed.omo: Не заменено записей: 1. "), std::string::npos);

    // A variant the homographs do not have is no decision either.
    const CliRun missing =
        cli({"apply", "edition.txt", "edition.omo", "-l", "list.hmg", "--all", "--variant", "3", "-o", "out.txt"});
    // Records left unreplaced because of the variant fail the command, so out.txt is never
    // created.
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("Не заменено записей: "), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(at("out.txt")));
}
