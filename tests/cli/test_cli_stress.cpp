// verbonik-cli writes stresses as capital vowels, "+" or U+0301 (--stress), and reads "+" and
// U+0301 stresses of its input back into capital vowels.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A reviewed book: two stresses written as capital vowels, and a "+" that is no stress.
const std::string Reviewed = "Глава 1\nСтарый зАмок стоял. Ключ от замОк висел. C++ и 2+2.\n";
const std::string ReviewedPlus = "Глава 1\nСтарый з+амок стоял. Ключ от зам+ок висел. C++ и 2+2.\n";
const std::string ReviewedAcute = "Глава 1\nСтарый за\u0301мок стоял. Ключ от замо\u0301к висел. C++ и 2+2.\n";

class CliStressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(fs::path(VERBONIK_FIXTURES_DIR) / "dictionary.pls", at("dictionary.pls"));
        fs::copy_file(fs::path(VERBONIK_DATA_DIR) / "Homographs.hmg", at("list.hmg"));
        writeBytes(at("book.txt"), Reviewed);
        writeBytes(at("plus.txt"), ReviewedPlus);
        writeBytes(at("fresh.txt"), "Старый замок стоял.\n");
    }

    fs::path at(const std::string& name) const { return folder_.path() / name; }
    CliRun cli(const std::vector<std::string>& arguments) const { return runCli(folder_.path(), arguments); }

private:
    TemporaryFolder folder_;
};

TEST_F(CliStressTest, EverySubcommandThatWritesTextTakesTheNotation)
{
    ASSERT_EQ(cli({"search", "fresh.txt", "-l", "list.hmg", "-o", "found.omo"}).code, 0);
    const struct {
        std::vector<std::string> arguments;
        std::string written;  // the file the text lands in
    } cases[] = {
        {{"convert", "book.txt", "-o", "out.txt"}, "out.txt"},
        {{"hyphens", "book.txt", "-o", "out.txt"}, "out.txt"},
        {{"paragraphs", "book.txt", "-o", "out.txt"}, "out.txt"},
        {{"foreign", "book.txt", "--replace", "-o", "out.txt"}, "out.txt"},
        {{"spaced", "book.txt", "--replace", "-o", "out.txt"}, "out.txt"},
        {{"notes", "book.txt", "-o", "out.txt"}, "out.txt"},
        {{"phonemes", "book.txt", "-d", "dictionary.pls", "-o", "out.txt"}, "out.txt"},
        {{"split", "book.txt", "-o", "parts"}, "parts/book_001.txt"},
        {{"contents", "book.txt", "-o", "parts"}, "parts/book_001.txt"},
        {{"apply", "fresh.txt", "found.omo", "-l", "list.hmg", "--all", "--variant", "1", "-o", "out.txt"}, "out.txt"},
    };
    for (const auto& c : cases) {
        const std::string what = c.arguments.front();
        for (const auto& [notation, first, second] :
             {std::tuple{"capital", "зАмок", "замОк"}, std::tuple{"plus", "з+амок", "зам+ок"},
              std::tuple{"acute", "за\u0301мок", "замо\u0301к"}}) {
            fs::remove_all(at("parts"));
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end(), {"--stress", notation});
            const CliRun run = cli(arguments);
            ASSERT_EQ(run.code, 0) << what << " " << notation << ": " << run.err;
            const std::string text = bytesOf(at(c.written));
            EXPECT_NE(text.find(first), std::string::npos) << what << " " << notation << ":\n" << text;
            // The reviewed book holds both stresses and a "+" that stays; the applied one the first.
            if (what != "apply") {
                EXPECT_NE(text.find(second), std::string::npos) << what << " " << notation << ":\n" << text;
                EXPECT_NE(text.find("и 2+2"), std::string::npos) << what << " " << notation;
            }
        }
    }
}

TEST_F(CliStressTest, MarkedBooksAreReadBackAndKeepTheirNotation)
{
    // Without --stress a book is written as it came: a round trip gives the same bytes.
    ASSERT_EQ(cli({"convert", "plus.txt", "-o", "same.txt"}).code, 0);
    EXPECT_EQ(bytesOf(at("same.txt")), ReviewedPlus);
    ASSERT_EQ(cli({"convert", "plus.txt", "-o", "acute.txt", "--stress", "acute"}).code, 0);
    EXPECT_EQ(bytesOf(at("acute.txt")), ReviewedAcute);
    ASSERT_EQ(cli({"convert", "acute.txt", "-o", "same.txt"}).code, 0);
    EXPECT_EQ(bytesOf(at("same.txt")), ReviewedAcute);
    ASSERT_EQ(cli({"convert", "acute.txt", "-o", "capital.txt", "--stress", "capital"}).code, 0);
    EXPECT_EQ(bytesOf(at("capital.txt")), Reviewed);
    // A book whose only marks are U+0301 (no "+" anywhere) is read as well.
    writeBytes(at("acute-only.txt"), "Старый за\u0301мок стоял. Ключ от замо\u0301к висел.\n");
    ASSERT_EQ(cli({"convert", "acute-only.txt", "-o", "capital.txt", "--stress", "capital"}).code, 0);
    EXPECT_EQ(bytesOf(at("capital.txt")), "Старый зАмок стоял. Ключ от замОк висел.\n");

    // Stresses read from "+" are processed homographs: the search for unprocessed ones finds
    // none of them, the search for all finds both.
    const CliRun unprocessed = cli({"search", "plus.txt", "-l", "list.hmg", "--format", "tsv"});
    ASSERT_EQ(unprocessed.code, 0) << unprocessed.err;
    EXPECT_EQ(unprocessed.out.find("замок"), std::string::npos) << unprocessed.out;
    const CliRun all = cli({"search", "plus.txt", "-l", "list.hmg", "--mode", "all", "--format", "tsv"});
    ASSERT_EQ(all.code, 0) << all.err;
    EXPECT_NE(all.out.find("Старый зАмок стоял."), std::string::npos) << all.out;
}

// A book of megabytes is written a few lines at a time: every line as the small book's.
TEST_F(CliStressTest, BooksOfMegabytesAreWrittenWholeInEveryNotation)
{
    constexpr int Copies = 40000;
    std::string capital, plus, acute;
    for (int i = 0; i < Copies; ++i) {
        capital += Reviewed;
        plus += ReviewedPlus;
        acute += ReviewedAcute;
    }
    ASSERT_GT(plus.size(), std::size_t{3} << 20);
    writeBytes(at("big.txt"), plus);
    ASSERT_EQ(cli({"convert", "big.txt", "-o", "same.txt"}).code, 0);
    EXPECT_TRUE(bytesOf(at("same.txt")) == plus);
    ASSERT_EQ(cli({"convert", "big.txt", "-o", "acute.txt", "--stress", "acute"}).code, 0);
    EXPECT_TRUE(bytesOf(at("acute.txt")) == acute);
    ASSERT_EQ(cli({"convert", "big.txt", "-o", "capital.txt", "--stress", "capital"}).code, 0);
    EXPECT_TRUE(bytesOf(at("capital.txt")) == capital);
    // Every lost accent is counted, in whichever piece it stands.
    const CliRun lossy = cli({"convert", "big.txt", "-o", "lossy.txt", "--stress", "acute", "--to", "cp1251"});
    EXPECT_EQ(lossy.code, 2);
    EXPECT_NE(lossy.err.find("нельзя записать символов: " + std::to_string(2 * Copies) + "."), std::string::npos)
        << lossy.err.substr(0, 300);
    EXPECT_FALSE(fs::exists(at("lossy.txt")));
}

TEST_F(CliStressTest, AcuteStressesAreNotWrittenInWindows1251)
{
    const CliRun run = cli({"convert", "book.txt", "-o", "out.txt", "--stress", "acute", "--to", "cp1251"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("--to utf8"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(at("out.txt")));
    EXPECT_EQ(cli({"convert", "book.txt", "-o", "out.txt", "--stress", "sideways"}).code, 1);
}

} // namespace
