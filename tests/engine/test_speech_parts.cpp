#include "document/FileBytes.h"
#include "speech/CheckAbzac.h"
#include "speech/HyphenJoin.h"
#include "speech/PartBatch.h"
#include "speech/SpeechParts.h"
#include "speech/ContentsSplit.h"
#include "document/RawWrites.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace verbonik;
namespace fs = std::filesystem;

namespace {

const std::string Pause = "<silence msec=\"300\"/>";
const std::string Bom = "\xEF\xBB\xBF";


Lines repeated(std::size_t count, std::size_t bytes)
{
    return Lines(count, std::string(bytes, 'a'));
}

// The names of the files in a folder, hidden ones included.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A text of `lines` lines of 60 letters: about one part of 5 KB for every 85 lines.
Lines textOf(std::size_t lines, char letter)
{
    return Lines(lines, std::string(60, letter));
}

} // namespace

TEST(CheckAbzac, PausesAfterMarkupParagraphsAndJoinsHyphens)
{
    Lines lines = {"Слово <phoneme_ph=\"x\"/>.",   // markup + full stop: pause
                   "Обычное слово.",                  // ordinary word: none
                   "Вопрос <phoneme_ph=\"y\"/>?  \t", // punctuation before trailing blanks
                   "без знака <phoneme_ph=\"z\"/>",   // no punctuation
                   "перено-",
                   "сить мягкий\xC2\xAD",
                   "перенос",
                   "1941-",
                   "1945 годах, тире -",
                   "и дальше - ",
                   "конец",
                   "Последняя <phoneme_ph=\"w\"/>.",
                   "",
                   "  "};
    CheckAbzac(lines);
    const Lines expected = {"Слово <phoneme_ph=\"x\"/>. <silence_msec=\"100\"/>",
                            "Обычное слово.",
                            "Вопрос <phoneme_ph=\"y\"/>?  \t <silence_msec=\"100\"/>",
                            "без знака <phoneme_ph=\"z\"/>",
                            "переносить мягкийперенос",
                            "1941-1945 годах, тире и дальше - ",
                            "конец",
                            "Последняя <phoneme_ph=\"w\"/>. <silence_msec=\"100\"/>"};
    EXPECT_EQ(lines, expected);
    Lines again = lines;
    CheckAbzac(again);
    EXPECT_EQ(again, expected);

    Lines last = {"Один.", "Последняя <phoneme_ph=\"w\"/>."};
    CheckAbzac(last);
    EXPECT_EQ(last.back(), "Последняя <phoneme_ph=\"w\"/>.");  // the last line never gets the pause

    Lines blank = {"", " ", "\t"};
    CheckAbzac(blank);
    EXPECT_TRUE(blank.empty());
    EXPECT_EQ(joinHyphenatedLines("конец-\n"), "конец");
}

// Every way of cutting the lines into pieces gives what CheckAbzac gives the whole.
TEST(CheckAbzac, InPiecesEqualsTheWhole)
{
    const std::vector<Lines> texts = {
        {"Слово <phoneme_ph=\"x\"/>.", "перено-", "сить мягкий\xC2\xAD", "  \xC2\xAD", "перенос", "1941-", "1945 г.",
         "тире -", "  дальше", "конец <phoneme_ph=\"w\"/>.", "", "  ", "\t"},
        {"а-", "б-", "в-", "г"},                                 // a chain of joins over every cut
        {"один-", "", "два <phoneme_ph=\"y\"/>!", "три-"},     // the text ends open to a join
        {"конец-"},
        {"-"},
        {"Последняя <phoneme_ph=\"w\"/>.", " "},             // ends with a blank after a line
        {"", "", " "},
        {"12-", "  34", "x\xC2\xA0", "\xC2\xA0"},
    };
    for (const Lines& text : texts) {
        Lines whole = text;
        CheckAbzac(whole);
        const std::string expected = linesWithLineFeeds(whole);
        // Pieces of one, two and three lines, and every single cut.
        std::vector<std::vector<std::size_t>> cuttings;
        for (std::size_t size = 1; size <= 3; ++size) {
            std::vector<std::size_t> cuts;
            for (std::size_t at = size; at < text.size(); at += size)
                cuts.push_back(at);
            cuttings.push_back(cuts);
        }
        for (std::size_t at = 1; at < text.size(); ++at)
            cuttings.push_back({at});
        for (const std::vector<std::size_t>& cuts : cuttings) {
            std::string written;
            CheckAbzacInPieces pieces([&written](std::string_view piece) { written += piece; });
            std::size_t from = 0;
            for (std::size_t i = 0; i <= cuts.size(); ++i) {
                const std::size_t to = i < cuts.size() ? cuts[i] : text.size();
                pieces.add(Lines(text.begin() + static_cast<std::ptrdiff_t>(from),
                                 text.begin() + static_cast<std::ptrdiff_t>(to)),
                           to == text.size());
                from = to;
            }
            pieces.finish();
            EXPECT_EQ(written, expected) << testing::PrintToString(text) << " cut " << testing::PrintToString(cuts);
        }
    }
}

TEST(SpeechParts, FinalForm)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"-<phoneme_ph=\"a_b\"/> сказал он.", "- <phoneme ph=\"a b\"/> сказал он."},
        {"  -<phoneme_ph=\"a\"/> и что-<phoneme_ph=\"b\"/>", "  - <phoneme ph=\"a\"/> и что<phoneme ph=\"b\"/>"},
        {"слово-<phoneme_ph=\"b\"/>", "слово<phoneme ph=\"b\"/>"},
        {"ёжики-<x/>", "ёжики<x/>"},
        {"ёжик-<x/>", "ёжик- <x/>"},  // the fifth character: still a dash at the start
        {"файл_с_подчёркиванием.txt", "файл с подчёркиванием.txt"},
        {"<silence_msec=\"100\"/>", "<silence msec=\"100\"/>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finalForm(c.line), c.expected) << c.line;
}

TEST(SpeechParts, PartSizes)
{
    // 99-byte lines: every part but the last has 103 lines and the pause.
    const std::vector<Lines> parts = splitIntoParts(repeated(500, 99), 10);
    ASSERT_GE(parts.size(), 2u);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        EXPECT_EQ(parts[i].size(), 104u);
        EXPECT_EQ(parts[i].back(), Pause);
    }
    std::size_t textLines = 0;
    for (const Lines& part : parts)
        textLines += part.size() - 1;
    EXPECT_EQ(textLines, 500u + 1u);  // the last part also has an empty line before its pause
    EXPECT_EQ(parts.back()[parts.back().size() - 2], "");

    // Eleven lines of 999 bytes and one of 500: the tail joins the first part.
    Lines tail = repeated(11, 999);
    tail.push_back(std::string(500, 'b'));
    const std::vector<Lines> one = splitIntoParts(tail, 10);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 13u);
    EXPECT_EQ(one[0][11], std::string(500, 'b'));
    EXPECT_EQ(one[0][12], Pause);

    // More than 1024 lines, the last line completing a part: no part of a pause alone.
    const std::vector<Lines> exact = splitIntoParts(repeated(2048, 9), 10);
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_EQ(exact[1].size(), 1025u);
    EXPECT_EQ(exact[1].back(), Pause);
    EXPECT_TRUE(splitIntoParts({}, 10).empty());
}

TEST(SpeechParts, FilesAreNamedAndMarkedByNumber)
{
    EXPECT_EQ(partFileName("/x/книга.txt", 1), "/x/книга_001.txt");
    EXPECT_EQ(partFileName("/x/книга", 12), "/x/книга_012.txt");
    EXPECT_EQ(partFileName("/x/a.b.txt", 1000), "/x/a.b_1000.txt");
    EXPECT_EQ(partFileName("/x/книга.txt", 0), "/x/книга_000.txt");

    TempFolder folder;
    const fs::path chosen = folder.path() / "book.txt";
    Lines text = {"\xEF\xBB\xBFНачало_книги.", "Он ушёл <phoneme_ph=\"a_b\"/>.", "Конец."};
    for (int i = 0; i < 300; ++i)
        text.push_back(std::string(60, 'x'));
    Lines copy = text;
    const auto written = SpliteCurrentWindow(copy, chosen, true, 5);
    ASSERT_GE(written.size(), 2u);
    // Every part starts with one byte-order mark; the first part has the text's own.
    const std::string first = readFileBytes(written[0]);
    EXPECT_EQ(first.rfind("\xEF\xBB\xBFНачало книги.\nОн ушёл <phoneme ph=\"a b\"/>. <silence msec=\"100\"/>\n", 0), 0u);
    EXPECT_EQ(first.substr(first.size() - Pause.size() - 1), Pause + "\n");
    const std::string second = readFileBytes(written[1]);
    EXPECT_EQ(second.substr(0, 3), Bom);
    EXPECT_EQ(second.substr(second.size() - Pause.size() - 2), "\n" + Pause + "\n");  // empty line, pause

    copy = {"Короткий текст."};
    const auto whole = SpliteCurrentWindow(copy, chosen, false, 10);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0], folder.path() / "book_000.txt");
    EXPECT_EQ(readFileBytes(whole[0]), "Короткий текст.\n\n" + Pause + "\n");

    fs::remove_all(folder.path() / "short");
    fs::create_directory(folder.path() / "short");
    copy = {"Короткий текст."};
    const auto shortParts = SpliteCurrentWindow(copy, folder.path() / "short/s.txt", true, 10);
    ASSERT_EQ(shortParts.size(), 1u);
    EXPECT_EQ(readFileBytes(shortParts[0]), Bom + "Короткий текст.\n\n" + Pause + "\n");

    const std::size_t before = folder.fileCount();
    copy = {"", "  "};
    EXPECT_TRUE(SpliteCurrentWindow(copy, chosen, true, 10).empty());
    EXPECT_EQ(folder.fileCount(), before);
}

TEST(PartBatch, ABatchReplacesExactlyThePartsOfItsName)
{
    TempFolder folder;
    for (const char* old : {"book_001.txt", "book_002.txt", "book_003.txt", "book_004.txt", "book_1000.txt",
                            "book_000.txt", "book_0005.txt", "book_x.txt", "other_005.txt", "book.txt"})
        folder.write(old, "прежний");
    Lines text = textOf(150, 'a');
    std::string cutShort = "не тронуто";
    const auto written = SpliteCurrentWindow(text, folder.path() / "book.txt", true, 5, &cutShort);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(cutShort, "");
    // The name's higher-numbered parts went; the whole text, other names and other files stay.
    EXPECT_EQ(namesIn(folder.path()),
              (std::set<std::string>{".book.parts", "book.txt", "book_000.txt", "book_0005.txt", "book_001.txt",
                                     "book_002.txt", "book_x.txt", "other_005.txt"}));
    EXPECT_NE(readFileBytes(folder.path() / "book_002.txt"), "прежний");
    EXPECT_EQ(readFileBytes(folder.path() / ".book.parts"), "verbonik parts\nstate complete\ncount 2\n");

    // The split by contents keeps the same rule.
    const auto contents = writeContentsParts((folder.path() / "other.txt").string(), {{"Глава"}}, &cutShort);
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_FALSE(fs::exists(folder.path() / "other_005.txt"));
    EXPECT_EQ(readFileBytes(folder.path() / "other_001.txt"), Bom + "Глава\n");
}

TEST(PartBatch, ABatchKilledMidwayIsToldAtTheNextRun)
{
    TempFolder folder;
    const fs::path chosen = folder.path() / "Книга.txt";
    Lines first = textOf(800, 'a');
    ASSERT_GE(SpliteCurrentWindow(first, chosen, true, 5).size(), 9u);
    // The next run is killed while it writes its parts.
    const pid_t child = ::fork();
    if (child == 0) {
        Lines second = textOf(1200, 'b');
        interruptWritesAfter(30000, SIGKILL);
        SpliteCurrentWindow(second, chosen, true, 5);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Lines third = textOf(300, 'c');
    std::string cutShort;
    const auto written = SpliteCurrentWindow(third, chosen, true, 5, &cutShort);
    EXPECT_EQ(cutShort, partsCutShortMessage("Книга"));
    EXPECT_EQ(cutShort.rfind("Части «Книга» записаны не полностью: ", 0), 0u);
    // Now the folder holds this run's parts and nothing else of the name.
    std::set<std::string> expected = {".Книга.parts"};
    for (const fs::path& part : written) {
        expected.insert(part.filename().string());
        EXPECT_EQ(readFileBytes(part).substr(3, 1), "c");
    }
    EXPECT_EQ(namesIn(folder.path()), expected);
    // A complete run leaves nothing to tell.
    third = textOf(300, 'c');
    SpliteCurrentWindow(third, chosen, true, 5, &cutShort);
    EXPECT_EQ(cutShort, "");
}

// Two runs splitting one book into one folder at the same moment take turns: the folder ends
// with the parts of one of them, whole, and none of the other's.
TEST(PartBatch, TwoRunsAtOnceLeaveOneRunsPartsWhole)
{
    TempFolder folder;
    const fs::path chosen = folder.path() / "book.txt";
    const auto batch = [](char letter, std::size_t parts) {
        std::vector<std::string> bytes;
        for (std::size_t n = 0; n < parts; ++n)
            bytes.push_back(std::string(4000, letter));
        return bytes;
    };
    for (int round = 0; round < 10; ++round) {
        std::thread many([&] { writePartBatch(chosen, batch('a', 60)); });
        std::thread few([&] { writePartBatch(chosen, batch('b', 20)); });
        many.join();
        few.join();
        const std::string manifest = readFileBytes(partManifestPath(chosen));
        const bool manyLast = manifest == "verbonik parts\nstate complete\ncount 60\n";
        ASSERT_TRUE(manyLast || manifest == "verbonik parts\nstate complete\ncount 20\n") << manifest;
        std::set<std::string> expected = {".book.parts"};
        for (int n = 1; n <= (manyLast ? 60 : 20); ++n) {
            const fs::path part = partFileName(chosen, n);
            expected.insert(part.filename().string());
            ASSERT_EQ(readFileBytes(part), std::string(4000, manyLast ? 'a' : 'b')) << "round " << round << ", part " << n;
        }
        ASSERT_EQ(namesIn(folder.path()), expected) << "round " << round;
    }
}
