#include "Error.h"
#include "document/TextFileReader.h"
#include "document/TextFileWriter.h"
#include "text/Encodings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace verbonik;

namespace {

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string openedText(const std::string& bytes)
{
    return joinLines(prepareTextFileBytes(bytes, "UTF-8").preparedLines);
}

} // namespace

TEST(TextFileWriter, SavesInTheChosenEncoding)
{
    // A Windows-1251 file opened and saved as Windows-1251: the same bytes, line feeds for CR LF.
    const std::string ansi = utf8ToWindows1251("Замок стоял.\r\nЁлка «да» — нет.\r\n");
    EXPECT_EQ(encodeTextForSaving(openedText(ansi), SaveEncoding::Windows1251),
              utf8ToWindows1251("Замок стоял.\nЁлка «да» — нет."));

    // UTF-8 with a mark: kept as UTF-8, dropped as Windows-1251.
    const std::string marked = "\xEF\xBB\xBF" "Привет";
    EXPECT_EQ(encodeTextForSaving(openedText(marked), SaveEncoding::Utf8), marked);
    EXPECT_EQ(encodeTextForSaving(openedText(marked), SaveEncoding::Windows1251), utf8ToWindows1251("Привет"));

    // A combining accent has no Windows-1251 code.
    EXPECT_EQ(encodeTextForSaving("за\xCC\x81мок", SaveEncoding::Windows1251), utf8ToWindows1251("замок"));
    EXPECT_EQ(encodeTextForSaving("за\xCC\x81мок", SaveEncoding::Utf8), "за\xCC\x81мок");

    // UTF-16LE carries one mark, whether the text had its own or not, and reads back the same.
    for (const std::string& text : {std::string("Замок\nза\xCC\x81мок"), std::string("\xEF\xBB\xBF" "Замок\nза\xCC\x81мок")}) {
        const std::string utf16 = encodeTextForSaving(text, SaveEncoding::Utf16Le);
        EXPECT_EQ(utf16.substr(0, 4), std::string("\xFF\xFE\x17\x04", 4));
        EXPECT_EQ(openedText(utf16), "\xEF\xBB\xBF" "Замок\nза\xCC\x81мок");
    }
}

TEST(TextFileWriter, WritesFilesAndReportsFailures)
{
    const auto folder = std::filesystem::temp_directory_path() / "verbonik_writer_test";
    std::filesystem::create_directories(folder);
    const auto path = folder / "книга.txt";
    saveTextFile(path, "Текст", SaveEncoding::Windows1251);
    EXPECT_EQ(bytesOf(path), utf8ToWindows1251("Текст"));
    saveTextFile(path, "Новый", SaveEncoding::Utf8);
    EXPECT_EQ(bytesOf(path), "Новый");
    EXPECT_THROW(saveTextFile(folder / "нет" / "такой.txt", "x", SaveEncoding::Utf8), Error);
    std::filesystem::remove_all(folder);
}
