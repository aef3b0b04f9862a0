// verbonik-cli stress: every word's stress from a dictionary and the user's list, listed for
// review, applied whole, or applied from a reviewed list.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Dictionary words, the homograph Замок, the user-list word молоко, unknown words and the already
// stressed молОко. "окно" occurs twice.
const std::string Book = "Абажур и окно. Замок, молоко, колобок; окно!\nАнгел, кракозябра, молОко, кот.\n";

class CliWordStressesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(at("book.txt"), Book);
        writeBytes(at("Ударения.txt"), "молоко=мОлоко\n");
        writeBytes(at("list.hmg"), "\xEF\xBB\xBF" "замок=зАмок,замОк\n");
    }

    fs::path at(const std::string& name) const { return folder_.path() / name; }
    // The arguments are taken by value so the dictionary, user list and homograph options can be
    // appended after each call's own arguments.
    CliRun cli(std::vector<std::string> arguments) const
    {
        const std::string dictionary = std::string(VERBONIK_FIXTURES_DIR) + "/stresses.scm";
        // dictionary.c_str() points into the local string, which outlives the loop that pushes it.
        for (const char* option : {"--dictionary", dictionary.c_str(), "--user-list", "Ударения.txt",
                                          "--homographs", "list.hmg"})
            arguments.push_back(option);
        return runCli(folder_.path(), arguments);
    }

private:
    TemporaryFolder folder_;
};

TEST_F(CliWordStressesTest, ListsTheProposedStressesForReview)
{
    // One TSV row per word: the word, its proposed stress, its count and its source. "окно" gets a
    // count of 2 for its two occurrences. Unknown words get an empty stress column.
    const CliRun run = cli({"stress", "book.txt", "--list"});
    ASSERT_EQ(run.code, 0) << run.err;
    // "Замок" is a homograph, "Ангел" shows its stress by its capital, "молОко" has one.
    EXPECT_EQ(run.out, "Абажур\tАбажУр\t1\tсловарь\n"
                       "окно\tокнО\t2\tсловарь\n"
                       "молоко\tмОлоко\t1\tсвой список\n"
                       "колобок\t\t1\tнеизвестно\n"
                       "кракозябра\t\t1\tнеизвестно\n");
}

TEST_F(CliWordStressesTest, AppliesEveryKnownStressInTheChosenNotation)
{
    // In the default notation, the stressed vowel is capitalised. Замок, Ангел, молОко and the
    // unknown words stay exactly as in Book.
    const CliRun capital = cli({"stress", "book.txt", "-o", "capital.txt"});
    ASSERT_EQ(capital.code, 0) << capital.err;
    EXPECT_EQ(bytesOf(at("capital.txt")),
              "АбажУр и окнО. Замок, мОлоко, колобок; окнО!\nАнгел, кракозябра, молОко, кот.\n");
    writeBytes(at("small.txt"), "ангел и окно\n");
    // Lower-case "ангел" here lets the dictionary's first-letter stress be applied. In plus
    // notation, "+" goes before the stressed vowel.
    const CliRun plus = cli({"stress", "small.txt", "-o", "plus.txt", "--stress", "plus"});
    ASSERT_EQ(plus.code, 0) << plus.err;
    // A stress on the first letter is written too, though the capital it makes inside the
    // program looks like a sentence's start.
    EXPECT_EQ(bytesOf(at("plus.txt")), "+ангел и окн+о\n");
    const CliRun acute = cli({"stress", "small.txt", "-o", "acute.txt", "--stress", "acute"});
    ASSERT_EQ(acute.code, 0) << acute.err;
    // In acute notation, the combining acute accent U+0301 follows the stressed vowel.
    EXPECT_EQ(bytesOf(at("acute.txt")), "а\u0301нгел и окно\u0301\n");
}

TEST_F(CliWordStressesTest, AppliesAReviewedListOnly)
{
    // The reviewer dropped "Абажур", changed "окно", typed "колобок" and left "кракозябра".
    writeBytes(at("reviewed.tsv"), "окно\tОкно\t2\tсловарь\n"
                                   "молоко\tмОлоко\t1\tсвой список\n"
                                   "колобок\tколоб+ок\t1\tнеизвестно\n"
                                   "кракозябра\t\t1\tнеизвестно\n"
                                   "\n"
                                   "абажур\tдверь\n"
                                   "Ангел=АнгЕл\n");
    // Only the list's rows are applied, even where the dictionary knows more. The "Ангел=АнгЕл"
    // row is accepted beside the TSV rows.
    const CliRun run = cli({"stress", "book.txt", "--words", "reviewed.tsv", "-o", "out.txt"});
    ASSERT_EQ(run.code, 0) << run.err;
    // "Окно" from the review marks the stress with a capital first letter and is applied to both
    // occurrences. Абажур and кракозябра are left unstressed.
    EXPECT_EQ(bytesOf(at("out.txt")),
              "Абажур и Окно. Замок, мОлоко, колобОк; Окно!\nАнгЕл, кракозябра, молОко, кот.\n");
    // err reports a count of one skipped row.
    EXPECT_NE(run.err.find("пропущено: 1"), std::string::npos) << run.err;
}

TEST_F(CliWordStressesTest, WithoutTheDictionaryNamesThePackageAndUsesTheUsersList)
{
    std::vector<std::string> arguments = {"stress", "book.txt", "-o", "out.txt", "--dictionary", "/nonexistent.scm",
                                          "--user-list", "Ударения.txt"};
    // runCli is called directly because cli would append the fixture dictionary and the homograph
    // list.
    const CliRun run = runCli(at("."), arguments);
    ASSERT_EQ(run.code, 0) << run.err;
    // With the dictionary missing, the run still exits with 0, names the package in err, and
    // applies only the user's молоко entry.
    EXPECT_NE(run.err.find("festvox-ru"), std::string::npos) << run.err;
    EXPECT_EQ(bytesOf(at("out.txt")),
              "Абажур и окно. Замок, мОлоко, колобок; окно!\nАнгел, кракозябра, молОко, кот.\n");
}

TEST_F(CliWordStressesTest, CommandLineFaults)
{
    // Here --list and --words conflict. reviewed.tsv does not exist in this test, so exit 1 comes
    // before any file is read.
    EXPECT_EQ(cli({"stress", "book.txt", "--list", "--words", "reviewed.tsv"}).code, 1);
    // Neither -o nor --list is given, which is a command-line fault.
    EXPECT_EQ(cli({"stress", "book.txt"}).code, 1);
    // A missing input file or a missing word list gives exit 2, and no out.txt is created.
    EXPECT_EQ(cli({"stress", "missing.txt", "-o", "out.txt"}).code, 2);
    EXPECT_EQ(cli({"stress", "book.txt", "--words", "missing.tsv", "-o", "out.txt"}).code, 2);
    EXPECT_FALSE(fs::exists(at("out.txt")));
}

} // namespace
