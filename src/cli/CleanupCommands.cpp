// foreign, spaced and notes: Latin look-alikes, letter-spaced words and footnotes.
#include "Book.h"
#include "Subcommand.h"

#include "cleanup/ForeignLetters.h"
#include "cleanup/SpacedWords.h"
#include "speech/Notes.h"
#include "text/TextEdits.h"

namespace {

// What the words dialog offers: listed (a word a line), or all of them ticked and rewritten
// as its button does, the text written as "Сохранить как..." writes it.
void offerWords(Console& console, const Arguments& arguments, const verbonik::Lines& found, const Book& book,
                const std::string& noneFound,
                const std::function<verbonik::TextEdits(const verbonik::Lines& ticked, std::size_t& count)>& rewrite,
                const std::string& told)
{
    if (!arguments.has("replace")) {
        if (found.empty())
            console.message(noneFound);
        console.write(arguments.value("output").value_or("-"), verbonik::linesWithLineFeeds(found));
        return;
    }
    const std::string output = requiredOutput(arguments);
    if (found.empty())
        console.message(noneFound);
    std::size_t count = 0;
    const verbonik::TextEdits edits = rewrite(found, count);
    writeDocument(console, output, verbonik::applyEdits(book.text, edits), book, arguments);
    console.status(told + std::to_string(count));
}

void foreign(Console& console, const Arguments& arguments)
{
    if (arguments.has("mixed") && !arguments.has("replace"))
        throw usageError("--mixed задаётся с --replace.");
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const verbonik::Lines found = verbonik::foreignWords(verbonik::splitLines(book.text));
    offerWords(
        console, arguments, found, book, "Cлова не найдены.",
        [&](const verbonik::Lines& words, std::size_t& count) {
            // "Выбрать смешанные" ticks the Russian words with look-alikes typed in.
            verbonik::Lines ticked;
            for (const std::string& word : words)
                if (!arguments.has("mixed") || verbonik::mixesLatinAndCyrillic(word))
                    ticked.push_back(word);
            const verbonik::TextEdits edits = verbonik::foreignWordEdits(book.text, ticked);
            count = edits.size();
            return edits;
        },
        "Заменено слов: ");
}

void spaced(Console& console, const Arguments& arguments)
{
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const verbonik::Lines found = verbonik::spacedOutCandidates(verbonik::splitLines(book.text));
    offerWords(
        console, arguments, found, book, "Cлова в разрядку не найдены.",
        [&](const verbonik::Lines& candidates, std::size_t& count) {
            return verbonik::spacedRunEdits(book.text, candidates, &count);
        },
        "Сжато слов: ");
}

void notes(Console& console, const Arguments& arguments)
{
    const std::string output = requiredOutput(arguments);
    const int style = arguments.number("style", 1, 3, 1);
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const std::optional<verbonik::NotesInText> notes = verbonik::findNotes(book.text);
    if (!notes) {
        console.message("Примечания в тексте не найдены.");
        writeDocument(console, output, book.text, book, arguments);
        return;
    }
    const verbonik::TextEdits insertion =
        verbonik::noteInsertionEdits(book.text, *notes, verbonik::noteWrapping(style - 1));
    std::string text = verbonik::applyEdits(book.text, insertion);
    std::string told = "Найдено примечаний: " + std::to_string(notes->noteCount) +
                       ". Вставлено примечаний: " + std::to_string(insertion.size());
    // Notes that stand nowhere else stay in their section unless some were put in place.
    if (arguments.has("remove-section") && !insertion.empty()) {
        std::size_t removalStart = notes->removalStart;
        for (const verbonik::TextEdit& edit : insertion)
            if (edit.start < notes->removalStart)
                removalStart += edit.replacement.size() - edit.length;
        text.erase(removalStart);
        told += ". Раздел примечаний удалён.";
    }
    writeDocument(console, output, text, book, arguments);
    console.status(told);
}

} // namespace

std::vector<Subcommand> cleanupSubcommands()
{
    const std::string written = "  -o, --output ФАЙЛ   куда записать список или, с --replace, текст («-» — стандартный\n"
                                "                      вывод, по умолчанию для списка)\n"
                                "  --from, --to, --stress  как в convert\n";
    return {
        {"foreign", "ВХОД [--replace [--mixed] -o ВЫХОД]",
         "слова с нерусскими буквами, как «Поиск слов не русского алфавита»",
         "Без --replace — список найденных слов, по слову на строку, как в окне со списком слов.\n\n"
         "  --replace           заменить латинские буквы, похожие на русские, во всех найденных\n"
         "                      словах («Выбрать все», «Замена»)\n"
         "  --mixed             только в словах, где латинские буквы стоят среди русских\n"
         "                      («Выбрать смешанные»)\n" + written,
         {{"replace", 0, false}, {"mixed", 0, false}, {"output", 'o', true}, fromOption(), toOption(), stressOption()}, 1, 1, foreign},
        {"spaced", "ВХОД [--replace -o ВЫХОД]", "слова в разрядку, как «Поиск текста в разрядку»",
         "Без --replace — список найденных слов в разрядку, по одному на строку.\n\n"
         "  --replace           сжать все найденные слова («Выбрать все», «Сжать»)\n" + written,
         {{"replace", 0, false}, {"output", 'o', true}, fromOption(), toOption(), stressOption()}, 1, 1, spaced},
        {"notes", "ВХОД -o ВЫХОД [--style 1|2|3] [--remove-section]",
         "вставить примечания на места ссылок [1], [2], ..., как «Вставка примечаний в текст»",
         "  --style N           как записать примечание: 1 (по умолчанию) — [примечание: текст -\n"
         "                      конец примечания], 2 — [примечание: текст], 3 — [текст]\n"
         "  --remove-section    удалить раздел примечаний, если хоть одно вставлено (ответ «да» на\n"
         "                      «Удалить раздел примечаний из текста?»)\n"
         "  -o, --output ФАЙЛ   куда записать текст («-» — стандартный вывод)\n"
         "  --from, --to, --stress  как в convert\n\n"
         "Текст без примечаний записывается как есть, с сообщением.\n",
         {{"style", 0, true}, {"remove-section", 0, false}, {"output", 'o', true}, fromOption(), toOption(), stressOption()}, 1, 1,
         notes},
    };
}
