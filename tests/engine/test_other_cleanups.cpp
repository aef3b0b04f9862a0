#include "cleanup/NameList.h"
#include "cleanup/Paragraphs.h"
#include "speech/ContentsSplit.h"
#include "speech/HyphenJoin.h"
#include "speech/Notes.h"
#include "text/Encodings.h"

#include <gtest/gtest.h>

using namespace verbonik;

TEST(NameList, CapitalisedWordsInsideSentences)
{
    const Lines text = {"Вчера мы видели Ивана Петрова в Москве. Иван Петров пришёл домой.",
                        "— Нет, — сказал Пётр. Там были США, МЧС, ИП и Ли!",
                        "Потом мы поехали в МОСКВЕ; на столе газета „Правда“ и журнал ««Огонёк»»."};
    // Two pairs of guillemets lose one of each.
    const Lines expected = {"«Огонёк»", "Ивана", "Москве", "МЧС", "Пётр", "Петрова", "Правда", "США"};
    EXPECT_EQ(nameList(text), expected);
}

TEST(Paragraphs, SentenceEndsGetAnEmptyLine)
{
    EXPECT_EQ(separateSentenceParagraphs({"Первый.", "Второй.", "", "Третий. ", "Четвёртый", "Последний."}),
              "Первый.\n\nВторой.\n\nТретий. \nЧетвёртый\nПоследний.");
    EXPECT_EQ(separateSentenceParagraphs({"Один.", "Два  ", "   ", ""}), "Один.\n\nДва");
    EXPECT_EQ(separateSentenceParagraphs({"пере-", "нос, 1941-", "1945. Слово- ", "дальше"}),
              "перенос, 1941-1945. Слово- \nдальше");

    Lines indented = {"Текст.", " Отступ.", " Ещё отступ.", "", " После пустой.", "\tТаб.", "   ", " Снова."};
    separateIndentedParagraphs(indented);
    EXPECT_EQ(indented, (Lines{"Текст.", "", " Отступ.", "", " Ещё отступ.", "", " После пустой.", "\tТаб.", "",
                               "   ", " Снова."}));
    EXPECT_EQ(joinHyphenatedLines("пере-\nнос и\xC2\xAD\nдальше"), "перенос идальше");
}

TEST(ContentsSplit, Candidates)
{
    EXPECT_TRUE(CheckRomanNumber("xiv"));
    EXPECT_TRUE(CheckRomanNumber("ХС"));   // Cyrillic look-alikes
    EXPECT_TRUE(CheckRomanNumber("IIIIIIIII"));
    EXPECT_FALSE(CheckRomanNumber("IIIIIIIIII"));
    EXPECT_FALSE(CheckRomanNumber("слово"));

    const Lines text = {"ГЛАВА 1. Начало",   // first line, a heading: listed once
                        "Текст главы.",
                        "глава 2: дорога",   // small letters; colon after the first word
                        "Часть: вторая",
                        "C",                 // Latin C
                        "С",                 // Cyrillic С
                        "слово",
                        "12",
                        "12 стульев",
                        "***",
                        "* * *",
                        "<silence msec=\"700\"/>",
                        "В главе сказано.",
                        "XIV"};
    const std::vector<ContentsCandidate> candidates = contentsCandidates(text);
    std::vector<std::string> shown;
    std::vector<std::size_t> lines;
    for (const auto& candidate : candidates) {
        shown.push_back(candidate.display);
        lines.push_back(candidate.line);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ГЛАВА 1. Начало", "глава 2", "Часть", "C", "С", "12", "***", "* * *",
                                               "<silence msec=\"700\"/>", "XIV"}));
    EXPECT_EQ(lines, (std::vector<std::size_t>{0, 2, 3, 4, 5, 7, 9, 10, 11, 13}));
}

TEST(ContentsSplit, Parts)
{
    const Lines text = {"Книга", "Глава 1", "раз", "Глава 2", "Глава 3 <silence msec=\"500\"/>", "три"};
    const std::vector<ContentsCandidate> candidates = contentsCandidates(text);
    ASSERT_EQ(candidates.size(), 4u);
    const std::vector<Lines> parts = contentsParts(text, candidates, {true, true, false, true}, 700);
    const Lines first = {"Книга", "<silence msec=\"700\"/>"};
    const Lines second = {"Глава 1", "<silence msec=\"700\"/>", "раз", "Глава 2"};
    const Lines third = {"Глава 3 <silence msec=\"500\"/>", "три"};  // markup: no pause after it
    EXPECT_EQ(parts, (std::vector<Lines>{first, second, third}));
    EXPECT_EQ(contentsParts(text, candidates, {false, false, false, false}, 0), std::vector<Lines>{text});
}

TEST(Notes, MarkersSectionAndNotes)
{
    const std::string text = "Раз[1] два[2] четыре[4].\nПримечания\n1\nПервое ] примечание=\n[2] Второе.\n4.\nЧетвёртое";
    const NoteMarkers markers = countNoteMarkers(text);
    EXPECT_EQ(markers.count, 2u);
    EXPECT_EQ(markers.last, 11u);
    const std::size_t section = notesSectionStart(text, markers.last);
    ASSERT_GT(section, 0u);
    const Lines notes = readNotes(text.substr(text.find("Примечания")));
    EXPECT_EQ(notes, (Lines{"Примечания", "[1]=Первое ] примечание=", "[2]=Второе.", "4.", "Четвёртое"}));
    EXPECT_EQ(noteText(notes, 1), std::optional<std::string>("Первое ] примечание="));
    EXPECT_EQ(noteText(notes, 4), std::nullopt);  // "4." is no number line
    // Both styles give the same lines.
    EXPECT_EQ(readNotes("notes\n1\nА.\n2\nБ."), readNotes("notes\n[1] А.\n[2] Б."));
    EXPECT_EQ(noteWrapping(2).before, " [");
    EXPECT_EQ(notesSectionStart("[1] текст NOTES", 2), 11u);
    EXPECT_EQ(notesSectionStart("[1] текст", 2), 0u);
}

TEST(Paragraphs, FilesKeepTheirEncoding)
{
    // UTF-16 in either byte order comes back in it with its mark; other bytes stay as they
    // are, Windows-1251 included, with every line ended by a line feed.
    const std::string text = "Первый\r\n второй\n";
    const std::string separated = "Первый\n\n второй\n";
    EXPECT_EQ(separateIndentedParagraphsInFile("\xFF\xFE" + utf8ToUtf16Le(text)), "\xFF\xFE" + utf8ToUtf16Le(separated));
    EXPECT_EQ(separateIndentedParagraphsInFile("\xFE\xFF" + utf8ToUtf16Be(text)), "\xFE\xFF" + utf8ToUtf16Be(separated));
    EXPECT_EQ(separateIndentedParagraphsInFile(utf8ToWindows1251(text)), utf8ToWindows1251(separated));
}
