// foreign, spaced and notes: Latin look-alikes, letter-spaced words and footnotes.
#include "Book.h"
#include "Subcommand.h"

#include "cleanup/ForeignLetters.h"
#include "cleanup/SpacedWords.h"
#include "speech/Notes.h"
#include "text/TextEdits.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

// The words a file lists, one a line as foreign and spaced list them, without the blanks
// around them (an editor may have dropped or added some).
std::set<std::string, std::less<>> listedWords(Console& console, const std::string& path)
{
    // std::less<> lets contains() look up the string_view from trimmedCandidate without building a
    // std::string. Duplicate lines collapse into one entry.
    std::set<std::string, std::less<>> words;
    for (const std::string& line : verbonik::splitLines(readTextInput(console, path))) {
        // Listed lines are trimmed here, and found words the same way at the lookup, so a reviewed
        // list still matches after an editor changed the blanks. Lines that trim to nothing are
        // dropped.
        const std::string_view word = verbonik::trimmedCandidate(line);
        if (!word.empty())
            words.emplace(word);
    }
    return words;
}

// What the words dialog offers: listed (a word a line), or rewritten as its button does, the
// text written as "Сохранить как..." writes it. The words rewritten are those --words lists
// (a list a script has reviewed), else those `surely` picks.
void offerWords(Console& console, const Arguments& arguments, const verbonik::Lines& found, const Book& book,
                const std::string& noneFound, const std::function<verbonik::Lines(const verbonik::Lines&)>& surely,
                const std::function<verbonik::TextEdits(const verbonik::Lines& ticked, std::size_t& count)>& rewrite,
                const std::string& told)
{
    // Without --replace the command only lists. --words would have nothing to act on there, so it
    // is a usage error. When nothing was found, the message is told about the input and the empty
    // list is still written.
    if (!arguments.has("replace")) {
        if (arguments.has("words"))
            throw usageError("--words задаётся с --replace.");
        if (found.empty())
            console.message(arguments.positionals()[0], noneFound);
        console.write(arguments.value("output").value_or("-"), verbonik::linesWithLineFeeds(found));
        return;
    }
    // The output is required before any words are picked or edits are made, so a missing -o fails
    // as a usage error with no work done.
    const std::string output = requiredOutput(arguments);
    if (found.empty())
        console.message(arguments.positionals()[0], noneFound);
    verbonik::Lines ticked;
    // With --words, ticked keeps the order and exact text of `found`, filtered to words whose
    // trimmed form is listed. A listed word the book does not contain is ignored, so a list can
    // only narrow what was found.
    if (const std::optional<std::string> wordsFile = arguments.value("words")) {
        const auto words = listedWords(console, *wordsFile);
        for (const std::string& word : found)
            if (words.contains(verbonik::trimmedCandidate(word)))
                ticked.push_back(word);
    } else {
        ticked = surely(found);
    }
    // count is set by the rewrite callback, so the status tells what the callback reports rather
    // than ticked.size().
    std::size_t count = 0;
    const verbonik::TextEdits edits = rewrite(ticked, count);
    // The edits apply to book.text, which holds stresses as capital vowels; writeDocument restores
    // the book's encoding and notation. If writeDocument throws, no status is shown.
    writeDocument(console, output, verbonik::applyEdits(book.text, edits), book, arguments);
    console.status(told + std::to_string(count));
}

void foreign(Console& console, const Arguments& arguments)
{
    // --mixed has meaning only with --replace, so on its own it is a usage error, raised before
    // the book is read.
    if (arguments.has("mixed") && !arguments.has("replace"))
        throw usageError("--mixed задаётся с --replace.");
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const verbonik::Lines found = verbonik::foreignWords(verbonik::splitLines(book.text));
    // Without a reviewed list, only the Russian words with look-alikes typed in ("Выбрать
    // смешанные"): a word wholly in Latin letters is a word of another language.
    offerWords(
        console, arguments, found, book, "Слова не найдены.",
        [](const verbonik::Lines& words) {
            verbonik::Lines mixed;
            std::copy_if(words.begin(), words.end(), std::back_inserter(mixed), verbonik::mixesLatinAndCyrillic);
            return mixed;
        },
        [&](const verbonik::Lines& words, std::size_t& count) {
            // The count told is the number of edits foreignWordEdits returns.
            const verbonik::TextEdits edits = verbonik::foreignWordEdits(book.text, words);
            count = edits.size();
            return edits;
        },
        "Заменено слов: ");
}

void spaced(Console& console, const Arguments& arguments)
{
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const verbonik::Lines found = verbonik::spacedOutCandidates(verbonik::splitLines(book.text));
    // spaced passes letterSpacedWords itself as the default pick instead of a lambda.
    offerWords(
        console, arguments, found, book, "Слова в разрядку не найдены.",
        verbonik::letterSpacedWords,
        [&](const verbonik::Lines& candidates, std::size_t& count) {
            // spacedRunEdits fills count itself through the pointer.
            return verbonik::spacedRunEdits(book.text, candidates, &count);
        },
        "Сжато слов: ");
}

void notes(Console& console, const Arguments& arguments)
{
    // -o and --style are checked before the book is read, so bad options fail without reading.
    // --style must be 1 to 3 and defaults to 1; style - 1 gives noteWrapping 0 to 2, so --style 3
    // becomes noteWrapping(2).
    const std::string output = requiredOutput(arguments);
    const int style = arguments.number("style", 1, 3, 1);
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const std::optional<verbonik::NotesInText> notes = verbonik::findNotes(book.text);
    // With no notes, the text is written unchanged, as convert would write it, plus a message, and
    // no status line is shown.
    if (!notes) {
        console.message(arguments.positionals()[0], "Примечания в тексте не найдены.");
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
        // removalStart was measured in the original text, so each insertion starting before it
        // shifts it by replacement size minus replaced length. For example, a section at 1000 with
        // one edit at 200 that turns 3 bytes into 40 moves to 1037. Edits at or after the section
        // start do not move it.
        std::size_t removalStart = notes->removalStart;
        for (const verbonik::TextEdit& edit : insertion)
            if (edit.start < notes->removalStart)
                removalStart += edit.replacement.size() - edit.length;
        // The text is cut from the section start to its very end, so anything after the notes
        // section is removed too.
        text.erase(removalStart);
        told += ". Раздел примечаний удалён.";
    }
    writeDocument(console, output, text, book, arguments);
    console.status(told);
}

} // namespace

std::vector<Subcommand> cleanupSubcommands()
{
    // This help tail is shared by foreign and spaced, whose output is a list or a text; notes
    // spells out its own -o line because it always writes text.
    const std::string written = "  -o, --output ФАЙЛ   куда записать список или, с --replace, текст («-» — стандартный\n"
                                "                      вывод, по умолчанию для списка)\n"
                                "  --from, --to, --stress  как в convert\n";
    return {
        {"foreign", "ВХОД [--replace [--mixed] -o ВЫХОД]",
         "слова с нерусскими буквами, как «Поиск слов не русского алфавита»",
         "Без --replace — список найденных слов, по слову на строку, как в окне со списком слов.\n\n"
         "  --replace           заменить латинские буквы, похожие на русские: в словах, где\n"
         "                      латинские буквы стоят среди русских («Выбрать смешанные»,\n"
         "                      «Замена»), или в словах из --words\n"
         "  --words ФАЙЛ        слова для замены, по слову на строку — список foreign,\n"
         "                      просмотренный и исправленный («-» — стандартный ввод)\n"
         "  --mixed             то же, что --replace без --words (оставлено для старых скриптов)\n" + written,
         {{"replace", 0, false}, {"mixed", 0, false}, {"words", 0, true}, {"output", 'o', true}, fromOption(),
          toOption(), stressOption()},
         1, 1, foreign},
        {"spaced", "ВХОД [--replace -o ВЫХОД]", "слова в разрядку, как «Поиск текста в разрядку»",
         "Без --replace — список найденных слов в разрядку, по одному на строку.\n\n"
         "  --replace           сжать слова в разрядку: без --words — только отдельные буквы через\n"
         "                      пробел, не меньше трёх, и не одни лишь и, я, в, к, с, у, о, а\n"
         "                      («и я в» и «и т.д.» не склеиваются)\n"
         "  --words ФАЙЛ        сжать только эти строки списка spaced (просмотренного и\n"
         "                      исправленного), по одной на строку\n" + written,
         {{"replace", 0, false}, {"words", 0, true}, {"output", 'o', true}, fromOption(), toOption(), stressOption()}, 1, 1, spaced},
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
