// Books larger than the pieces convert and phonemes work in: what they write is what the
// window's reading and writing of the whole text make, and a fault far into a book is told
// as for the whole.
#include "CliRun.h"

#include "document/TextFileReader.h"
#include "homographs/CalcRange.h"
#include "homographs/HomographList.h"
#include "homographs/SearchHomographs.h"
#include "review/FoundListFile.h"
#include "review/ProcessedRecords.h"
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

// A record's fields as text: check, omograph, index, phrase, count ("" for null).
using Fields = std::vector<std::string>;

Fields fieldsOf(const verbonik::FoundRecord& record)
{
    return {record.check ? (*record.check ? "1" : "0") : "", record.omograph, record.index, record.phrase,
            record.count ? std::to_string(*record.count) : ""};
}

// The records of a tab-separated found list, its escapes read back.
std::vector<Fields> readTsv(const std::string& text)
{
    std::vector<Fields> records;
    std::size_t at = text.find('\n') + 1;  // after the header
    Fields fields(1);
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\n') {
            records.push_back(fields);
            fields = Fields(1);
        } else if (c == '\\') {
            const char escaped = text[++at];
            fields.back() += escaped == 't' ? '\t' : escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
        } else {
            fields.back() += c;
        }
    }
    return records;
}

// The records of a found list in JSON lines: the five values of each line in their order,
// strings with their escapes read back, null as "".
std::vector<Fields> readJsonLines(const std::string& text)
{
    std::vector<Fields> records;
    std::size_t at = 0;
    while (at < text.size()) {
        Fields fields;
        for (int field = 0; field < 5; ++field) {
            at = text.find("\":", at) + 2;
            std::string value;
            if (text[at] == '"') {
                for (++at; text[at] != '"'; ++at) {
                    if (text[at] != '\\') {
                        value += text[at];
                    } else if (text[++at] == 'u') {
                        value += static_cast<char>(std::stoi(text.substr(at + 1, 4), nullptr, 16));
                        at += 4;
                    } else {
                        value += text[at];
                    }
                }
            } else {
                const std::size_t end = text.find_first_of(",}", at);
                value = text.substr(at, end - at);
                value = value == "null" ? "" : value == "true" ? "1" : value == "false" ? "0" : value;
            }
            fields.push_back(value);
        }
        records.push_back(fields);
        at = text.find('\n', at) + 1;
    }
    return records;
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

TEST_F(CliPieces, SearchWritesTheTableTheWindowsSearchLeaves)
{
    // A book of some ten thousand records, more than the found-list file and the text formats
    // are written in at a time; capitals, a key the list gives twice, lines cut into phrases.
    const std::string text = bookOf(std::size_t{400} << 10);
    writeBytes(at("book.txt"), verbonik::utf8ToWindows1251(text));
    const std::string list = "замок=зАмок,замОк\nзамок=замОк\nмельница=мЕльница,мельнИца\nкупец=кУпец\n"
                             "шла=шлА\nмука=мУка\nВаря=ВАря\n";
    writeBytes(at("list.hmg"), verbonik::utf8ToWindows1251(list));
    const verbonik::Lines sorted = verbonik::parseHomographList(verbonik::utf8ToWindows1251(list)).sorted;
    const std::string document =
        verbonik::prepareTextDocumentBytes(verbonik::utf8ToWindows1251(text), "UTF-8").text;

    for (const char* mode : {"all", "one-pass", "two-pass"})
        for (int words = 1; words <= 4; ++words) {
            SCOPED_TRACE(std::string(mode) + " --words " + std::to_string(words));
            verbonik::FoundTable table;
            verbonik::SearchHomographs({document, sorted, std::string(mode) != "one-pass", words}, table);
            if (std::string(mode) == "two-pass")
                verbonik::deleteRecordsLackingListedHomograph(table);
            int maxCount = 0;
            verbonik::CalcRange(table, maxCount);
            ASSERT_GT(table.recordCount(), 4096u);
            std::vector<Fields> expected;
            for (const verbonik::FoundRecord& record : table.records())
                expected.push_back(fieldsOf(record));

            const std::vector<std::string> search = {"search", "book.txt", "-l", "list.hmg", "--mode", mode,
                                                     "--words", std::to_string(words)};
            std::vector<std::string> omo = search;
            omo.insert(omo.end(), {"-o", "found.omo"});
            ASSERT_EQ(cli(omo).code, 0);
            EXPECT_TRUE(bytesOf(at("found.omo")) == verbonik::foundListStream(table.records()));
            std::vector<std::string> tsv = search;
            tsv.insert(tsv.end(), {"--format", "tsv", "-o", "found.tsv"});
            ASSERT_EQ(cli(tsv).code, 0);
            const std::string tsvText = bytesOf(at("found.tsv"));
            EXPECT_EQ(tsvText.rfind("check\tomograph\tindex\tphrase\tcount\n", 0), 0u);
            EXPECT_TRUE(readTsv(tsvText) == expected);
            std::vector<std::string> jsonl = search;
            jsonl.insert(jsonl.end(), {"--format", "jsonl", "-o", "found.jsonl"});
            ASSERT_EQ(cli(jsonl).code, 0);
            EXPECT_TRUE(readJsonLines(bytesOf(at("found.jsonl"))) == expected);
        }
}
