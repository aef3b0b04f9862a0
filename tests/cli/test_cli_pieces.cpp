// Books larger than the pieces convert and phonemes work in: what they write is what the
// window's reading and writing of the whole text make, and a fault far into a book is told
// as for the whole.
#include "CliRun.h"

#include "document/TextFileReader.h"
#include "document/TextFileWriter.h"
#include "speech/CheckAbzac.h"
#include "speech/PhonemeReplacement.h"
#include "speech/PlsDictionary.h"
#include "text/Encodings.h"
#include "text/PrepareText.h"
#include "text/Windows1251Losses.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// About `size` bytes of lines holding what the reading changes (ellipses, no-break spaces,
// ",-", Windows line ends, lines too long to keep whole) and what phonemes joins and pauses
// (hyphen-broken lines, sentences ending in a known word), so that piece ends fall among them.
std::string bookOf(std::size_t size, const std::string& extra = {})
{
    std::string long_line;
    while (long_line.size() < 2500)
        long_line += "мельница шла, купец стоял; замок был. ";
    const std::string lines[] = {
        "Кто там?… Купец,-а может ирис...\r\n",
        "Варя\xC2\xA0пошла к мельнице. Кто знает замок\n",
        long_line + "\n",
        "купец ушёл к перено-\n",
        "  сить мешки 1941-\n",
        "1945 годах, и мельница встала-\n",
        "\n",
        "Вот и замок.\n",
        "   \n",
    };
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += lines[i % std::size(lines)];
        if (i == 9000)
            text += extra;
    }
    return text + "Конец.  \n\n";
}

class CliPieces : public ::testing::Test {
protected:
    fs::path at(const std::string& name) const { return folder_.path() / name; }
    CliRun cli(const std::vector<std::string>& arguments) const { return runCli(folder_.path(), arguments); }

private:
    TemporaryFolder folder_;
};

} // namespace

TEST_F(CliPieces, ConvertWritesWhatTheWholeTextGives)
{
    const std::string text = bookOf(std::size_t{3} << 20);
    struct Case {
        const char* name;
        std::string bytes;
        verbonik::TextEncoding read;
    };
    const Case books[] = {
        {"utf8.txt", text, verbonik::TextEncoding::Utf8},
        {"mark.txt", "\xEF\xBB\xBF" + text, verbonik::TextEncoding::Utf8WithMark},
        {"ansi.txt", verbonik::utf8ToWindows1251(text), verbonik::TextEncoding::Windows1251},
    };
    for (const Case& book : books) {
        writeBytes(at(book.name), book.bytes);
        const std::string whole = verbonik::prepareTextDocumentBytes(book.bytes, "UTF-8").text;
        ASSERT_EQ(verbonik::textFileEncoding(book.bytes), book.read);
        const std::pair<const char*, verbonik::SaveEncoding> outputs[] = {
            {"utf8", verbonik::SaveEncoding::Utf8},
            {"cp1251", verbonik::SaveEncoding::Windows1251},
            {"utf16le", verbonik::SaveEncoding::Utf16Le},
        };
        for (const auto& [to, encoding] : outputs) {
            const CliRun run = cli({"convert", book.name, "--to", to, "-o", "out.txt"});
            ASSERT_EQ(run.code, 0) << book.name << " " << to << ": " << run.err;
            EXPECT_EQ(bytesOf(at("out.txt")), verbonik::encodeTextForSaving(whole, encoding)) << book.name << " " << to;
        }
    }
}

TEST_F(CliPieces, ConvertTellsEveryLossOfTheWholeBookAndWritesNothing)
{
    // Characters Windows-1251 has none for (no stress marks: those are read as stresses),
    // near the start and megabytes further on.
    const std::string text = "сила \xE2\x88\x9E\n" + bookOf(std::size_t{3} << 20, "ещё \xC5\x93 и \xE2\x84\x97\n");
    writeBytes(at("book.txt"), text);
    writeBytes(at("out.txt"), "прежний");
    const CliRun refused = cli({"convert", "book.txt", "--to", "cp1251", "-o", "out.txt"});
    EXPECT_EQ(refused.code, 2);
    const std::string whole = verbonik::prepareTextDocumentBytes(text, "UTF-8").text;
    const verbonik::Windows1251Losses losses = verbonik::findWindows1251Losses(whole, 5);
    ASSERT_EQ(losses.count, 3u);
    EXPECT_GT(losses.first[1].line, 9000u);
    EXPECT_NE(refused.err.find(verbonik::windows1251LossesText(losses)), std::string::npos) << refused.err;
    EXPECT_EQ(bytesOf(at("out.txt")), "прежний");
}

TEST_F(CliPieces, PhonemesWritesWhatTheWholeTextGives)
{
    const std::string text = bookOf(std::size_t{2} << 20);
    writeBytes(at("book.txt"), text);
    fs::copy_file(fs::path(VERBONIK_FIXTURES_DIR) / "dictionary.pls", at("dictionary.pls"));
    verbonik::PLSIndex index;
    ASSERT_GT(verbonik::indexPlsFile(at("dictionary.pls"), index).added, 0u);

    const std::string document = verbonik::prepareTextDocumentBytes(text, "UTF-8").text;
    verbonik::Lines lines = verbonik::PrepareText(verbonik::SearchPLSWords(document, index).lines, false);
    verbonik::CheckAbzac(lines);
    const CliRun run = cli({"phonemes", "book.txt", "-d", "dictionary.pls", "-o", "out.txt"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(bytesOf(at("out.txt")), verbonik::linesWithLineFeeds(lines));
}
