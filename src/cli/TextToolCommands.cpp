// hyphens, paragraphs, names and contents: the clean-ups and the split by the table of contents.
#include "Book.h"
#include "PartFiles.h"
#include "Subcommand.h"

#include "cleanup/NameList.h"
#include "cleanup/Paragraphs.h"
#include "speech/ContentsSplit.h"
#include "speech/HyphenJoin.h"
#include "speech/Notes.h"
#include "text/TextEdits.h"

#include <sstream>

namespace {

// A clean-up of the open document: the edits made, the text written as "Сохранить как..." does.
void changeDocument(Console& console, const Arguments& arguments,
                    const std::function<verbonik::TextEdits(std::string_view)>& change, const std::string& told)
{
    // Output is checked before the book is read, so a missing -o fails before any reading is done.
    // The edits are worked out on the original text and applied in one step.
    const std::string output = requiredOutput(arguments);
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const verbonik::TextEdits edits = change(book.text);
    writeDocument(console, output, verbonik::applyEdits(book.text, edits), book, arguments);
    // The number reported is the count of edits, appended directly after the given label.
    console.status(told + std::to_string(edits.size()));
}

void hyphens(Console& console, const Arguments& arguments)
{
    // The edit function converts to the std::function that changeDocument expects.
    changeDocument(console, arguments, verbonik::hyphenJoinEdits, "Удалено переносов: ");
}

void paragraphs(Console& console, const Arguments& arguments)
{
    const std::string by = arguments.choice("by", {"sentences", "indent"}, "sentences");
    // Chooses between the two edit functions by --by; "sentences" is the default.
    changeDocument(console, arguments,
                   by == "indent" ? verbonik::indentedParagraphEdits : verbonik::sentenceParagraphEdits,
                   "Отделено абзацев: ");
}

void names(Console& console, const Arguments& arguments)
{
    // Unlike the commands that write a document, the list goes to standard output when -o is
    // missing.
    const std::string output = arguments.value("output").value_or("-");
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const verbonik::Lines names = verbonik::nameList(verbonik::splitLines(book.text));
    // Every line ends with a line feed, as the list dialog saves it.
    console.write(output, verbonik::linesWithLineFeeds(names));
    console.status("Всего : " + std::to_string(names.size()));
}

// The rows of the contents list that --only names (from 1), or all of them.
std::vector<bool> checkedRows(const Arguments& arguments, std::size_t rows)
{
    // Without --only every row is checked.
    const std::optional<std::string> only = arguments.value("only");
    if (!only)
        return std::vector<bool>(rows, true);
    std::vector<bool> checked(rows, false);
    std::stringstream list(*only);
    // For example "2,5" with six rows gives false, true, false, false, true, false; a row that is
    // named twice is simply set again.
    for (std::string item; std::getline(list, item, ',');) {
        std::size_t row = 0;
        try {
            std::size_t used = 0;
            // Text after the digits makes the item invalid: "3x" uses one character of two and is
            // set to 0. An empty item, as in "1,,2", makes stoul throw and is also set to 0.
            row = std::stoul(item, &used);
            if (used != item.size())
                row = 0;
        } catch (const std::exception&) {
            row = 0;
        }
        // Row 0 and rows past the end are refused. A value such as "-1", which stoul wraps to a
        // huge number, fails here too; with no rows, any item is refused.
        if (row < 1 || row > rows)
            throw usageError("--only: в оглавлении строки с 1 по " + std::to_string(rows) + ", а не «" + item + "».");
        checked[row - 1] = true;
    }
    return checked;
}

void contents(Console& console, const Arguments& arguments)
{
    // Exactly one of --list and -o must be given; both or neither is a usage error.
    if (arguments.has("list") == arguments.has("output"))
        throw usageError("укажите --list (показать оглавление) или -o ПАПКА (записать части), одно из двух.");
    // When --pause is absent the value is 0, which lies outside the 500–1200 range accepted for a
    // given value.
    const int pause = arguments.number("pause", 500, 1200, 0);
    const std::string input = arguments.positionals()[0];
    const Book book = readBook(console, input, arguments);
    const verbonik::Lines lines = verbonik::splitLines(book.text);
    // The notes line, if found, is passed to the candidate search; when there is none, npos is
    // passed in its place.
    const std::optional<std::size_t> notes = verbonik::notesSectionLine(book.text);
    const std::vector<verbonik::ContentsCandidate> candidates =
        verbonik::contentsCandidates(lines, notes.value_or(std::string_view::npos));
    // The listing always goes to standard output, numbered from 1 to match the rows that --only
    // takes.
    if (arguments.has("list")) {
        std::string list;
        for (std::size_t row = 0; row < candidates.size(); ++row)
            list += std::to_string(row + 1) + "\t" + candidates[row].display + "\n";
        console.write("-", list);
        return;
    }
    std::vector<verbonik::Lines> parts =
        verbonik::contentsParts(lines, candidates, checkedRows(arguments, candidates.size()), pause);
    // Stresses are converted line by line after the parts are cut, so the cut is made on the
    // unconverted lines.
    for (verbonik::Lines& part : parts)
        for (std::string& line : part)
            line = stressedForOutput(line, book, arguments);
    // The part files are named after the -o folder joined with --name, or with the input's file
    // name.
    writeParts(arguments, input, [&](const std::filesystem::path& chosen) {
        return verbonik::writeContentsParts(chosen.string(), parts);
    });
    console.status("Разбивка файла по оглавлению завершена.");
}

} // namespace

std::vector<Subcommand> textToolSubcommands()
{
    // The help lines about -o, --from, --to and --stress are shared by hyphens and paragraphs and
    // appended to their help.
    const std::string readAndWrite = "  -o, --output ФАЙЛ   куда записать текст («-» — стандартный вывод)\n"
                                     "  --from, --to, --stress  как в convert\n";
    return {
        {"hyphens", "ВХОД -o ВЫХОД", "склеить слова, перенесённые по слогам, как «Удалить перенос слов в тексте»",
         "Дефис (и мягкий перенос) в конце строки убирается вместе с переводом строки и пробелами в\n"
         "начале следующей; дефис между цифрами остаётся.\n\n" + readAndWrite,
         {{"output", 'o', true}, fromOption(), toOption(), stressOption()}, 1, 1, hyphens},
        {"paragraphs", "ВХОД -o ВЫХОД [--by sentences|indent]",
         "разделить абзацы пустой строкой, как «Отделить абзацы»",
         "  --by sentences      (по умолчанию) пустая строка после строки, кончающейся на . ? ! : ;\n"
         "                      затем склеиваются переносы — «Утилиты» → «Отделить абзацы»\n"
         "  --by indent         пустая строка перед строкой, начинающейся с пробела, —\n"
         "                      «Отделить абзац пустой строкой»\n" + readAndWrite,
         {{"output", 'o', true}, {"by", 0, true}, fromOption(), toOption(), stressOption()}, 1, 1, paragraphs},
        {"names", "ВХОД [-o СПИСОК]", "список названий, имён и аббревиатур, как «Список названий, имен и аббревиатур»",
         "Слова с прописной буквы длиннее двух букв внутри предложений, по алфавиту, каждое один раз;\n"
         "по строке на слово.\n\n"
         "  -o, --output ФАЙЛ   куда записать список (по умолчанию стандартный вывод)\n"
         "  --from КОДИРОВКА    как в convert\n",
         {{"output", 'o', true}, fromOption()}, 1, 1, names},
        {"contents", "ВХОД (--list | -o ПАПКА [--only N,...] [--pause МС] [--name ИМЯ])",
         "разбить книгу на части по оглавлению, как «Разбить файл на части по оглавлению»",
         "Оглавление — первая строка и строки-заголовки (глава, часть, пролог, номер, звёздочки...).\n"
         "Часть начинается с каждого отмеченного заголовка; части записываются в UTF-8 как\n"
         "ИМЯ_001.txt, ИМЯ_002.txt, ...\n\n"
         "  --list              показать оглавление: номер строки и заголовок\n"
         "  -o, --output ПАПКА  папка для частей (создаётся, если её нет)\n"
         "  --only N,...        отметить только эти строки оглавления (по умолчанию — все)\n"
         "  --pause МС          пауза после заголовка части, 500–1200 мс, как «Вставить паузу»\n"
         "  --name ИМЯ          имя, от которого идут имена частей (по умолчанию имя файла ВХОД)\n"
         "  --from, --stress    как в convert\n",
         {{"list", 0, false}, partsFolderOption(), {"only", 0, true}, {"pause", 0, true}, partsNameOption(),
          fromOption(), stressOption()},
         1, 1, contents},
    };
}
