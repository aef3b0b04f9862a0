/*
 * Tests the text clean-ups: the name list, blank lines between paragraphs by sentence end or by
 * indent, joining hyphenated lines, table-of-contents candidates and parts, and footnotes. For
 * footnotes the tests cover the markers, finding the notes section and putting note texts in place
 * of markers. Several tests compare the edit-based clean-ups with step-by-step versions written
 * here, over thousands of random texts built from a fixed list of pieces with fixed seeds, so any
 * failure repeats. A short FB2 book with three notes drives the import path from XML to notes.
 */
#include "cleanup/NameList.h"
#include "cleanup/Paragraphs.h"
#include "document/Fb2Import.h"
#include "speech/CheckAbzac.h"
#include "speech/ContentsSplit.h"
#include "speech/HyphenJoin.h"
#include "speech/Notes.h"
#include "text/Encodings.h"
#include "text/Trim.h"

#include <gtest/gtest.h>

#include <random>

using namespace verbonik;

namespace {

// The hyphen joins in two passes over the text: the soft hyphens, then the hyphen-minus.
std::string hyphenJoinsLiterally(std::string_view text)
{
    // Only spaces and tabs count as the indent that a join removes.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string soft;
    for (std::size_t i = 0; i < text.size();) {
        // A soft hyphen (bytes C2 AD) right before a line feed goes, together with the feed and
        // the blanks that start the next line.
        if (text.substr(i, 3) == "\xC2\xAD\n") {
            for (i += 3; i < text.size() && blank(text[i]); ++i) {
            }
        } else {
            soft += text[i++];
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < soft.size();) {
        // Only a hyphen followed directly by a line feed joins; "слово- " with a space after the
        // hyphen is left alone.
        if (soft[i] == '-' && i + 1 < soft.size() && soft[i + 1] == '\n') {
            std::size_t next = i + 2;
            while (next < soft.size() && blank(soft[next]))
                ++next;
            // The hyphen is kept only between digits, as in "1941-\n  1945" → "1941-1945"; the i >
            // 0 check covers a hyphen at the very start.
            if (i > 0 && digit(soft[i - 1]) && next < soft.size() && digit(soft[next]))
                joined += '-';
            i = next;
        } else {
            joined += soft[i++];
        }
    }
    return joined;
}

// "Отделить абзацы" step by step on the lines, as the command is written down.
std::string sentenceParagraphsLiterally(Lines lines)
{
    bool sentenceEnded = false;
    // The i + 1 bound leaves the last line untouched by this loop.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (sentenceEnded) {
            // A line after a sentence end that holds only blanks is emptied in place. Otherwise an
            // empty line is put before it, and i steps onto the original line so its own ending is
            // tested next.
            if (trimControlAndSpace(lines[i]).empty()) {
                lines[i].clear();
            } else {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), std::string());
                ++i;
            }
        }
        // An emptied line ends nothing, so a blank-only line never passes the sentence end on.
        sentenceEnded = !lines[i].empty() && std::string_view(".?!:;").find(lines[i].back()) != std::string_view::npos;
    }
    std::string text = joinLines(lines);
    // Keeps the prefix that trimEndForSpeech leaves, so trailing blanks and empty lines go before
    // hyphens are joined.
    text.resize(trimEndForSpeech(text).size());
    return hyphenJoinsLiterally(text);
}

// "Отделить абзац пустой строкой" step by step.
Lines indentedParagraphsLiterally(Lines lines)
{
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // Only a line starting with a space counts as indented; tab-indented lines and lines after
        // a blank one get no empty line.
        if (!lines[i + 1].empty() && lines[i + 1][0] == ' ' && !trimControlAndSpace(lines[i]).empty()) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::string());
            // Skips the inserted line so the same pair is not tested again.
            ++i;
        }
    }
    return lines;
}

// Random lines of the kinds the paragraph and hyphen clean-ups look at.
std::string randomText(std::mt19937& random)
{
    // The pieces cover what the clean-ups branch on: sentence ends, blank-only lines, hyphens
    // before and between digits, a soft hyphen, a no-break space and a four-byte character.
    static const std::vector<std::string> pieces = {
        "Первый.", "второй", "", "   ", "\t", "конец?", "пере-", "  нос", "\tмяг\xC2\xAD", "1941-", "  1945.",
        "слово- ", " отступ.", "\xC2\xA0", "x;", "-", "\xC2\xAD", "\xF0\x9F\x93\x96 книга!"};
    std::string text;
    const std::size_t count = random() % 12;
    for (std::size_t i = 0; i < count; ++i) {
        text += pieces[random() % pieces.size()];
        // The last line ends with a line feed half the time, so both ways a text can end are
        // covered.
        if (i + 1 < count || random() % 2 == 0)
            text += '\n';
    }
    return text;
}

// The FB2 import of a short book with three notes: its text as the view shows it.
std::string importedBookWithNotes()
{
    const std::string fb2 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\" xmlns:l=\"http://www.w3.org/1999/xlink\">\n"
        "<description><title-info><book-title>Повесть</book-title></title-info></description>\n"
        " <body>\n"
        "  <section>\n"
        "   <title>\n"
        "    <p>Глава 1</p>\n"
        "   </title>\n"
        "   <p>Следовательно — он мертв. Q.E.D. <a l:href=\"#n_1\" type=\"note\">[1]</a></p>\n"
        "   <p>Ergo <a l:href=\"#n_2\" type=\"note\">[2]</a>, его держат здесь.</p>\n"
        "  </section>\n"
        "  <section>\n"
        "   <title>\n"
        "    <p>Глава 2</p>\n"
        "   </title>\n"
        "   <p>Ipso facto <a l:href=\"#n_3\" type=\"note\">[3]</a>, подобные технологии.</p>\n"
        "  </section>\n"
        " </body>\n"
        " <body name=\"notes\">\n"
        "  <title>\n"
        "   <p>Примечания</p>\n"
        "  </title>\n"
        "  <section id=\"n_1\">\n"
        "   <title>\n"
        "    <p>1</p>\n"
        "   </title>\n"
        "   <p>Что и требовалось доказать (лат.).</p>\n"
        "  </section>\n"
        "  <section id=\"n_2\">\n"
        "   <title>\n"
        "    <p>2</p>\n"
        "   </title>\n"
        "   <p>Следовательно</p>\n"
        "  </section>\n"
        "  <section id=\"n_3\">\n"
        "   <title>\n"
        "    <p>3</p>\n"
        "   </title>\n"
        "   <p>В силу самого факта (лат.).</p>\n"
        "  </section>\n"
        " </body>\n"
        "</FictionBook>\n";
    // The text as the view shows it: the parsed book's text is normalised and joined into lines.
    return joinLines(normaliseFb2Text(OpenFb2(fb2).fb2Text));
}

} // namespace

TEST(NameList, CapitalisedWordsInsideSentences)
{
    const Lines text = {"Вчера мы видели Ивана Петрова в Москве. Иван Петров пришёл домой.",
                        "— Нет, — сказал Пётр. Там были США, МЧС, ИП и Ли!",
                        "Потом мы поехали в МОСКВЕ; на столе газета „Правда“ и журнал ««Огонёк»»."};
    // Two pairs of guillemets lose one of each.
    const Lines expected = {"«Огонёк»", "Ивана", "Москве", "МЧС", "Пётр", "Петрова", "Правда", "США"};
    // The expected list is sorted, holds each word once, and leaves out two-letter words such as
    // "ИП" and "Ли".
    EXPECT_EQ(nameList(text), expected);
}

TEST(Paragraphs, SentenceEndsGetAnEmptyLine)
{
    // "Третий. " ends with a space and "Четвёртый" with no punctuation, so no empty line follows
    // either; the last line gets none either.
    EXPECT_EQ(separateSentenceParagraphs("Первый.\nВторой.\n\nТретий. \nЧетвёртый\nПоследний."),
              "Первый.\n\nВторой.\n\nТретий. \nЧетвёртый\nПоследний.");
    // Trailing blanks and the blank-only line at the end are trimmed away.
    EXPECT_EQ(separateSentenceParagraphs("Один.\nДва  \n   \n"), "Один.\n\nДва");
    // After the paragraphs, hyphens are joined: "пере-" joins, "1941-" keeps its hyphen before a
    // digit, and "Слово- " stays split.
    EXPECT_EQ(separateSentenceParagraphs("пере-\nнос, 1941-\n1945. Слово- \nдальше"),
              "перенос, 1941-1945. Слово- \nдальше");

    Lines indented = {"Текст.", " Отступ.", " Ещё отступ.", "", " После пустой.", "\tТаб.", "   ", " Снова."};
    // Only " Отступ." and " Ещё отступ." follow a non-blank line and start with a space. " После
    // пустой." follows an empty line, "\tТаб." starts with a tab, and " Снова." follows a
    // blank-only line.
    separateIndentedParagraphs(indented);
    EXPECT_EQ(indented, (Lines{"Текст.", "", " Отступ.", "", " Ещё отступ.", "", " После пустой.", "\tТаб.", "",
                               "   ", " Снова."}));
    // The soft hyphen joins with no space between the halves.
    EXPECT_EQ(joinHyphenatedLines("пере-\nнос и\xC2\xAD\nдальше"), "перенос идальше");
}

TEST(ContentsSplit, Candidates)
{
    EXPECT_TRUE(CheckRomanNumber("xiv"));
    EXPECT_TRUE(CheckRomanNumber("ХС"));   // Cyrillic look-alikes
    // Nine repeated "I" letters pass, ten do not.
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
    // A colon after the first word cuts the shown text there: "глава 2: дорога" shows as "глава 2"
    // and "Часть: вторая" as "Часть".
    EXPECT_EQ(shown, (std::vector<std::string>{"ГЛАВА 1. Начало", "глава 2", "Часть", "C", "С", "12", "***", "* * *",
                                               "<silence msec=\"700\"/>", "XIV"}));
    // Line numbers are 0-based indexes into the text.
    EXPECT_EQ(lines, (std::vector<std::size_t>{0, 2, 3, 4, 5, 7, 9, 10, 11, 13}));
}

TEST(ContentsSplit, Parts)
{
    const Lines text = {"Книга", "Глава 1", "раз", "Глава 2", "Глава 3 <silence msec=\"500\"/>", "три"};
    const std::vector<ContentsCandidate> candidates = contentsCandidates(text);
    ASSERT_EQ(candidates.size(), 4u);
    // The flags select candidates in order. Each selected one starts a new part and gets a pause
    // line of the given milliseconds after it. The unselected "Глава 2" stays inside the second
    // part.
    const std::vector<Lines> parts = contentsParts(text, candidates, {true, true, false, true}, 700);
    const Lines first = {"Книга", "<silence msec=\"700\"/>"};
    const Lines second = {"Глава 1", "<silence msec=\"700\"/>", "раз", "Глава 2"};
    const Lines third = {"Глава 3 <silence msec=\"500\"/>", "три"};  // markup: no pause after it
    EXPECT_EQ(parts, (std::vector<Lines>{first, second, third}));
    // With nothing selected the whole text is one part.
    EXPECT_EQ(contentsParts(text, candidates, {false, false, false, false}, 0), std::vector<Lines>{text});
}

TEST(Notes, MarkersSectionAndNotes)
{
    const std::string text = "Раз[1] два[2] четыре[4].\nПримечания\n1\nПервое ] примечание=\n[2] Второе.\n4.\nЧетвёртое";
    const NoteMarkers markers = countNoteMarkers(text);
    // "[1]" and "[2]" are counted; "[4]" does not follow "[2]", so counting stops.
    EXPECT_EQ(markers.count, 2u);
    // "Раз" is 6 bytes, "[1]" takes 3 and " два" 7, so "[2]" starts at byte 16.
    EXPECT_EQ(markers.last, 16u);  // bytes
    ASSERT_TRUE(notesSectionStart(text, markers.last));
    const Lines notes = readNotes(text.substr(text.find("Примечания")));
    // A number line and the line after it become "[n]=text", as does a "[n] text" line; other
    // lines are kept as they are.
    EXPECT_EQ(notes, (Lines{"Примечания", "[1]=Первое ] примечание=", "[2]=Второе.", "4.", "Четвёртое"}));
    EXPECT_EQ(noteText(notes, 1), std::optional<std::string>("Первое ] примечание="));
    EXPECT_EQ(noteText(notes, 4), std::nullopt);  // "4." is no number line
    // Both styles give the same lines.
    EXPECT_EQ(readNotes("notes\n1\nА.\n2\nБ."), readNotes("notes\n[1] А.\n[2] Б."));
    EXPECT_EQ(noteWrapping(2).before, " [");
    // "[1] " is 4 bytes, "текст" 10 and the space 1, so "NOTES" starts at byte 15.
    EXPECT_EQ(notesSectionStart("[1] текст NOTES", 1), 15u);
    EXPECT_EQ(notesSectionStart("[1] текст", 1), std::nullopt);
}

TEST(Paragraphs, FilesKeepTheirEncoding)
{
    // UTF-16 in either byte order comes back in it with its mark; other bytes stay as they
    // are, Windows-1251 included, with every line ended by a line feed.
    const std::string text = "Первый\r\n второй\n";
    const std::string separated = "Первый\n\n второй\n";
    // The UTF-16 text keeps its mark and byte order, and the CRLF becomes a single line feed.
    EXPECT_EQ(separateIndentedParagraphsInFile("\xFF\xFE" + utf8ToUtf16Le(text)), "\xFF\xFE" + utf8ToUtf16Le(separated));
    EXPECT_EQ(separateIndentedParagraphsInFile("\xFE\xFF" + utf8ToUtf16Be(text)), "\xFE\xFF" + utf8ToUtf16Be(separated));
    EXPECT_EQ(separateIndentedParagraphsInFile(utf8ToWindows1251(text)), utf8ToWindows1251(separated));
}

TEST(HyphenJoin, TheContinuedLineLosesItsIndent)
{
    const struct {
        std::string text;
        std::string joined;
    } cases[] = {
        {"при-\n    оритетиых направлений", "приоритетиых направлений"},
        {"при-\n\t оритет", "приоритет"},
        {"мяг\xC2\xAD\n   кий", "мягкий"},
        {"1941-\n1945", "1941-1945"},
        {"1941-\n   1945", "1941-1945"},
        {"1941-\n  год", "1941год"},
        {"год-\n  1945", "год1945"},
        {"слово- \n  дальше", "слово- \n  дальше"},  // a space after the hyphen: no join
        {"пере-\n   \nнос", "пере\nнос"},           // a line of blanks only loses them
        {"в сере-\n  дине строки - тире\n  и отступ", "в середине строки - тире\n  и отступ"},
        {"пере-\xC2\xAD\n \nнос", "перенос"},  // the soft break goes first, with its indent
    };
    for (const auto& [text, joined] : cases)
        EXPECT_EQ(joinHyphenatedLines(text), joined) << text;
    // The fixed seed makes each run check the same 3000 random texts.
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(random);
        ASSERT_EQ(joinHyphenatedLines(text), hyphenJoinsLiterally(text)) << text;
    }
    // An edit is start, length and replacement: "при" takes 6 bytes, so the 6 bytes "-\n    " from
    // byte 6 are removed.
    EXPECT_EQ(hyphenJoinEdits("при-\n    оритет"), (TextEdits{{6, 6, ""}}));
    // From byte 5, just after the hyphen, only the line feed and two spaces are removed.
    EXPECT_EQ(hyphenJoinEdits("1941-\n  1945"), (TextEdits{{5, 3, ""}}));  // the hyphen stays
}

TEST(Paragraphs, EditsGiveWhatTheLinesWouldGive)
{
    std::mt19937 random(27);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(random);
        // Each clean-up is checked three ways against the step-by-step versions: on the text, as
        // edits, and on lines.
        ASSERT_EQ(separateSentenceParagraphs(text), sentenceParagraphsLiterally(splitLines(text))) << text;
        const std::string separated = joinLines(indentedParagraphsLiterally(splitLines(text))) +
                                      (text.ends_with('\n') ? "\n" : "");
        ASSERT_EQ(applyEdits(text, indentedParagraphEdits(text)), separated) << text;
        Lines lines = splitLines(text);
        separateIndentedParagraphs(lines);
        ASSERT_EQ(lines, indentedParagraphsLiterally(splitLines(text))) << text;
    }
}

TEST(Notes, ImportedBookCountsItsNotesAndLosesItsSection)
{
    const std::string text = importedBookWithNotes();
    const std::optional<NotesInText> notes = findNotes(text);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->markers.count, 3u);
    // The import's "notes" line heads the section; the title "Примечания" is no note.
    EXPECT_EQ(notes->notes, (Lines{"notes", "Примечания", "[1]=Что и требовалось доказать (лат.).",
                                   "[2]=Следовательно", "[3]=В силу самого факта (лат.)."}));
    EXPECT_EQ(notes->noteCount, 3u);
    // The notes in place, then the section removed: from the blank line before "notes" on.
    TextEdits edits = noteInsertionEdits(text, *notes, noteWrapping(2));
    EXPECT_EQ(edits.size(), 3u);
    // Adds the removal of the section, from removalStart to the end of the text.
    edits.push_back({notes->removalStart, text.size() - notes->removalStart, {}});
    // The marker's own space plus the wrapping's " [" give two spaces before each note.
    EXPECT_EQ(applyEdits(text, edits),
              "  \n"
              "        Глава 1\n\n"
              "       Следовательно — он мертв. Q.E.D.  [Что и требовалось доказать (лат.).]\n"
              "       Ergo  [Следовательно], его держат здесь.\n"
              "  \n"
              "        Глава 2\n\n"
              "       Ipso facto  [В силу самого факта (лат.).], подобные технологии.\n");
}

TEST(Notes, TheSectionIsFoundWhereABookHasIt)
{
    // A marker missing in the text: the count stops before the import's "notes" line, and
    // the section's own "[n] " lines are never taken for markers nor changed.
    const std::string fb2 = "Раз[1] и три[3].\nnotes\n[1] А.\n[2] Б.\n[3] В.";
    const std::optional<NotesInText> notes = findNotes(fb2);
    ASSERT_TRUE(notes);
    // "[2]" is missing from the text, so only "[1]" is counted.
    EXPECT_EQ(notes->markers.count, 1u);
    EXPECT_EQ(notes->section, fb2.find("notes"));
    // "[3]" is still replaced with its note, and the section's "[n] " lines stay as they were.
    EXPECT_EQ(applyEdits(fb2, noteInsertionEdits(fb2, *notes, noteWrapping(2))),
              "Раз [А.] и три [В.].\nnotes\n[1] А.\n[2] Б.\n[3] В.");

    // A title line after the markers wins over "notes" inside the text after the last one.
    const std::string titled = "Текст[1] about notes here.\n\n  \nПРИМЕЧАНИЯ:\n1\nПервое.";
    const std::optional<NotesInText> title = findNotes(titled);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->section, titled.find("ПРИМЕЧАНИЯ"));
    // Removal starts at the empty line, so the blank-only line before the title goes too.
    EXPECT_EQ(title->removalStart, titled.find("\n\n") + 1);
    EXPECT_EQ(title->noteCount, 1u);

    // Without a heading line: the first "notes" or "Примечания" after the last marker.
    const std::string inLine = "Текст[1] и [2]. Примечания: 1 первое";
    const std::optional<NotesInText> word = findNotes(inLine);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->section, inLine.find("Примечания"));
    // With no heading line, removal starts at the word itself.
    EXPECT_EQ(word->removalStart, word->section);

    EXPECT_FALSE(findNotes("Без маркеров.\nПримечания\n1\nА."));
    // The title comes before the marker, so no section follows the last marker.
    EXPECT_FALSE(findNotes("Примечания\nТекст[1] без раздела."));
}

TEST(Notes, InsertionGivesWhatTheMarkersReplacedOneByOneGive)
{
    // Notes that hold markers themselves make later searches find them in what was put in.
    std::mt19937 random(6);
    const std::vector<std::string> pieces = {"[1]", "[2]", "[3]", "[4]", "[", "]", "1", " слово ", "\n"};
    const std::vector<std::string> noteTexts = {"простое", "см. [2]", "[3", "]", "с [1] и [4]", "ё"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (std::size_t i = random() % 14; i > 0; --i)
            text += pieces[random() % pieces.size()];
        text += "\nПримечания\n";
        for (std::size_t n = 1; n <= 4; ++n)
            if (random() % 4 != 0)
                text += std::to_string(n) + "\n" + noteTexts[random() % noteTexts.size()] + "\n";
        const std::optional<NotesInText> notes = findNotes(text);
        if (!notes)
            continue;
        // Picks a wrapping style from -1 to 2.
        const int item = static_cast<int>(random() % 4) - 1;
        const NoteWrapping wrapping = noteWrapping(item);
        std::string changed = text.substr(0, notes->section);
        std::size_t from = 0;
        // The expected text replaces markers 1, 2, … one at a time in what was already changed, so
        // a marker inside an inserted note can be found by a later search.
        for (std::size_t k = 1; k <= notes->notes.size(); ++k) {
            const std::size_t hit = changed.find(noteMarker(k), from);
            // Each search starts one byte past the previous hit; a miss sends the next search back
            // to the start.
            from = hit == std::string::npos ? 0 : hit + 1;
            // A marker with no note text is left in place but still moves the search on.
            if (hit != std::string::npos && noteText(notes->notes, k))
                changed.replace(hit, noteMarker(k).size(), wrapping.before + *noteText(notes->notes, k) + wrapping.after);
        }
        ASSERT_EQ(applyEdits(text, noteInsertionEdits(text, *notes, wrapping)), changed + text.substr(notes->section))
            << text << " style " << item;
    }
}

TEST(ContentsSplit, NotesOfABookAreNoHeadings)
{
    const std::string text = importedBookWithNotes();
    const Lines lines = splitLines(text);
    // notesSectionLine gives the index of the line that opens the notes.
    const std::optional<std::size_t> notes = notesSectionLine(text);
    ASSERT_TRUE(notes);
    EXPECT_EQ(lines[*notes], "notes");
    std::vector<std::string> shown;
    for (const auto& candidate : contentsCandidates(lines, *notes))
        shown.push_back(candidate.display);
    // The notes begin a part of their own; their title and numbers are not offered.
    EXPECT_EQ(shown, (std::vector<std::string>{"  ", "Глава 1", "Глава 2", "notes"}));

    // A notes title after the markers of a text, without the import's line.
    const std::string typed = "Глава 1\nТекст[1].\nГлава 2\nПРИМЕЧАНИЯ\n1\nПервое.\nII";
    EXPECT_EQ(notesSectionLine(typed), std::optional<std::size_t>(3));
    // "Глава 1", "Глава 2" and the title are offered; "1" and "II" after the title are not.
    EXPECT_EQ(contentsCandidates(splitLines(typed), *notesSectionLine(typed)).size(), 3u);
    // Without a marker in the text, a notes title opens no section.
    EXPECT_EQ(notesSectionLine("Глава 1\nПримечания\n1\nТекст без маркеров."), std::nullopt);
}
