/*
 * Tests how a text file is opened. Bytes are decoded, split at LF, CR or CR LF, punctuation is
 * normalised, and over-long lines are cut. The result is either prepared lines
 * (prepareTextFileBytes, readTextFile) or one document string (prepareTextDocumentBytes,
 * readTextDocument, prepareTextDocumentInPieces). The document forms must always equal the
 * prepared lines joined, whether the bytes arrive whole or in pieces and whatever their encoding.
 * The one-pass normaliser is compared against normaliseStepByStep on random texts.
 */
#include "Error.h"
#include "document/TextFileReader.h"
#include "text/Encodings.h"
#include "text/Lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

using namespace verbonik;

TEST(TextFileReader, NormalisesPunctuationInOrder)
{
    struct Case {
        const char* input;
        const char* output;
    };
    // The replacements depend on order. A "…" after "?" or "!" becomes "..", but on its own it
    // becomes "...". A "..." after "?" or "!" also shrinks to "..". The pair ",-" gets a space
    // between its two characters, and a no-break space becomes a plain space.
    const Case cases[] = {
        {"Что?…", "Что?.."},
        {"Ура!...", "Ура!.."},
        {"Как?!...", "Как?!.."},
        {"Что?...", "Что?.."},
        {"да,-нет", "да, -нет"},
        {"Ну…", "Ну..."},
        {"a\xC2\xA0" "b", "a b"},
        {"Так?!… и,-", "Так?!.. и, -"},
        {"без изменений", "без изменений"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseOpenedText(c.input), c.output) << c.input;
}

TEST(TextFileReader, OnePassNormalisationMatchesTheReplacementsInOrder)
{
    // Random texts dense in the characters the replacements read, with letters and spaces
    // between them, so runs meet, overlap and end at every place.
    static const char* const pieces[] = {"?", "!", ".", ",", "-", " ", "а", "x",
                                         "\xC2\xA0", "\xE2\x80\xA6", "\xC2", "\xE2\x80"};
    // A fixed seed makes every run check the same 20000 texts, so a failing text can be
    // reproduced.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    // Lengths run from 0 to 24 pieces, so empty texts are included. The lone "\xC2" and "\xE2\x80"
    // pieces are the leading bytes of the two longer multi-byte pieces, so the random texts also
    // contain sequences that are cut short.
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        ASSERT_EQ(normaliseOpenedText(text), normaliseStepByStep(text)) << text;
    }
}

TEST(TextFileReader, PreparesLinesOfEveryLineEnding)
{
    const OpenedTextFile opened =
        prepareTextFileBytes("\xEF\xBB\xBF" "один\r\nдва\rтри\n\nчетыре\n", "UTF-8");
    // The byte-order mark gives the caption "UTF8" but stays at the start of the first prepared
    // line. The "\n\n" keeps its empty line, while the final "\n" adds no line after "четыре".
    EXPECT_EQ(opened.encodingCaption, "UTF8");
    EXPECT_EQ(opened.preparedLines, (Lines{"\xEF\xBB\xBF" "один", "два", "три", "", "четыре"}));
}

TEST(TextFileReader, SplitsAtEveryKindOfLineEnd)
{
    // Character by character: LF, CR and CR LF each end a line; a last line without an end
    // counts, an empty end does not.
    const auto reference = [](std::string_view text) {
        // For example, "a\r\nb\r" gives "a" and "b", and "\r\r" gives two empty lines. A CR
        // directly followed by LF is consumed as one end.
        Lines lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\n' && text[i] != '\r')
                continue;
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < text.size())
            lines.emplace_back(text.substr(start));
        return lines;
    };
    std::mt19937 random(11);
    // The texts are built only from 'a', 'b', CR and LF, with up to 19 characters, so every mix of
    // line ends appears, including a CR at the very end.
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 20); n > 0; --n)
            text += "ab\r\n"[random() % 4];
        ASSERT_EQ(splitLines(text), reference(text)) << round;
    }
}

TEST(TextFileReader, CutsLongLinesAtFullStops)
{
    std::string line;
    while (line.size() < 4000)
        line += "Длинное предложение. ";
    // A single line of about 4000 bytes, made of sentences, must come out as more than one
    // prepared line.
    const OpenedTextFile opened = prepareTextFileBytes(line, "UTF-8");
    EXPECT_GT(opened.preparedLines.size(), 1u);
}

TEST(TextFileReader, DocumentIsThePreparedLinesJoined)
{
    // The document text: the prepared lines joined by line feeds, and a line feed at the end
    // when the file ends with a line break of any kind.
    std::string longLine;
    while (longLine.size() < 5000)
        longLine += "Длинное предложение, с запятой. ";
    // The cases cover: empty input, input of only line ends, a byte-order mark, Windows-1251
    // ending in a CR, UTF-16 with a mark, lines long enough to be cut, and punctuation that gets
    // normalised.
    const std::string cases[] = {
        "",
        "\n",
        "\r\n\r\n",
        "один",
        "\xEF\xBB\xBF" "один\r\nдва\rтри\n\nчетыре\n",
        "\xCF\xF0\xE8\xE2\xE5\xF2\x85\r",  // Windows-1251
        "\xFF\xFE" "A\0\n\0B\0",                   // UTF-16
        longLine + "\n" + longLine,
        "a\xC2\xA0" "b?\xE2\x80\xA6\r\n,-\r\n",
    };
    for (const std::string& bytes : cases) {
        const OpenedTextFile lines = prepareTextFileBytes(bytes, "UTF-8");
        const OpenedTextDocument document = prepareTextDocumentBytes(bytes, "UTF-8");
        // The trailing line feed depends only on endsWithLineBreak, because the prepared lines
        // themselves carry no line ends.
        EXPECT_EQ(document.text, joinLines(lines.preparedLines) + (lines.endsWithLineBreak ? "\n" : "")) << bytes;
        EXPECT_EQ(document.encodingCaption, lines.encodingCaption) << bytes;
        EXPECT_EQ(document.encoding, lines.encoding) << bytes;
    }
}

TEST(TextFileReader, ReadsFilesAndReportsUnreadableOnes)
{
    const auto folder = std::filesystem::temp_directory_path() / "verbonik_reader_test";
    std::filesystem::create_directories(folder);
    const auto file = folder / "книга.txt";
    std::ofstream(file, std::ios::binary) << "\xCF\xF0\xE8\xE2\xE5\xF2\x85";  // "Привет…" in 1251
    const OpenedTextFile opened = readTextFile(file, "UTF-8");
    EXPECT_EQ(opened.preparedLines, Lines{"Привет..."});
    // The caption and the encoding are checked separately: this test expects the caption
    // "ISO-8859-1" together with the encoding Windows1251.
    EXPECT_EQ(opened.encodingCaption, "ISO-8859-1");
    const OpenedTextDocument document = readTextDocument(file, "UTF-8");
    EXPECT_EQ(document.text, "Привет...");
    EXPECT_EQ(document.encoding, TextEncoding::Windows1251);

    EXPECT_THROW(readTextFile(folder / "нет такого.txt", "UTF-8"), Error);
    // A path that is missing and a path that names a folder must both throw Error.
    EXPECT_THROW(readTextFile(folder, "UTF-8"), Error);
    EXPECT_THROW(readTextDocument(folder / "нет такого.txt", "UTF-8"), Error);
    std::filesystem::remove_all(folder);
}

// A document made a few bytes at a time is the one made whole, in each encoding cut at line feeds.
TEST(TextFileReader, DocumentInPiecesEqualsTheWhole)
{
    const std::string longLine = [] {
        std::string line;
        while (line.size() < 3000)
            line += "слово, другое; ещё. ";
        return line;
    }();
    // The texts include an ellipsis after punctuation, a byte-order mark, a lone CR, only line
    // feeds, lines long enough to be cut, empty text and UTF-8 sequences that are cut short. Each
    // one therefore meets a piece boundary at an awkward place.
    const std::vector<std::string> texts = {
        "Что?…\nУра!...\r\nКак?!... да,-нет\n\n\nконец\n",
        "без перевода строки в конце",
        "\xEF\xBB\xBFс меткой\r\nи\rстарым концом\r\n",
        "\n\n",
        "a\xC2\xA0" "b\n" + longLine + "\n" + longLine,
        "",
        "битый \xD0 байт\nи ещё \xF0\x9F\n",
    };
    for (const std::string& text : texts) {
        for (const TextEncoding encoding :
             {TextEncoding::Utf8, TextEncoding::Windows1251, TextEncoding::Utf16Le}) {
            const std::string bytes = encoding == TextEncoding::Windows1251 ? utf8ToWindows1251(text)
                                      : encoding == TextEncoding::Utf16Le   ? utf8ToUtf16Le(text)
                                                                            : text;
            const std::string whole = prepareTextDocumentBytes(std::string(bytes), encoding, "UTF-8").text;
            // Pieces of 1 and 2 bytes split multi-byte characters, UTF-16 code units and CR LF
            // pairs. A piece of 7 bytes falls at uneven offsets, and a piece of 1000 bytes spans
            // whole lines.
            for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1000}}) {
                std::string pieces;
                prepareTextDocumentInPieces(bytes, encoding, [&pieces](std::string_view piece) { pieces += piece; },
                                            {}, pieceBytes);
                EXPECT_EQ(pieces, whole) << text.substr(0, 40) << " in pieces of " << pieceBytes;
            }
        }
    }
}
