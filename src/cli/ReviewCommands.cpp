// search and apply: the homograph search into a found list, and a reviewed list written into a text.
#include "Book.h"
#include "FoundListFormats.h"
#include "Subcommand.h"

#include "Error.h"
#include "homographs/CountedFoundRecords.h"
#include "homographs/HomographList.h"
#include "homographs/HomographOccurrences.h"
#include "homographs/Times.h"
#include "review/FoundListFile.h"
#include "review/HomographPattern.h"
#include "review/Replacement.h"
#include "review/ReviewReplay.h"
#include "text/Trim.h"

#include <algorithm>

namespace {

// Bytes of a text found list handed to the writer at a time.
constexpr std::size_t WrittenPiece = std::size_t{1} << 16;

// Parse errors become input failures that name the list file, so the user sees which file is
// wrong.
verbonik::HomographList readHomographList(Console& console, const Arguments& arguments)
{
    const std::string path = homographListPath(arguments);
    const std::string bytes = readListBytes(console, path);
    verbonik::HomographList list;
    try {
        list = verbonik::parseHomographList(bytes);
    } catch (const verbonik::Error& failure) {
        throw inputError(failure.what(), path);
    }
    // A line counts as an entry only if something other than control characters and spaces remains
    // after trimming, so a list of blank lines is refused like an empty one.
    const auto entry = [](const std::string& line) { return !verbonik::trimControlAndSpace(line).empty(); };
    if (std::none_of(list.lines.begin(), list.lines.end(), entry))
        throw inputError("В списке омографов нет ни одной записи.", path);
    return list;
}

void search(Console& console, const Arguments& arguments)
{
    const std::string format = arguments.choice("format", {"omo", "tsv", "jsonl"}, "omo");
    // A found list is binary: it goes to standard output only when asked for by "-o -".
    const std::string output = format == "omo" ? requiredOutput(arguments) : arguments.value("output").value_or("-");
    // The mode, word count and format are all checked before the book is read, so a bad option
    // fails before any reading is done.
    const std::string mode = arguments.choice("mode", {"all", "one-pass", "two-pass"}, "one-pass");
    const int wordsAround = arguments.number("words", 1, 4, 3);
    // Taken before the book and list are read, so the time reported at the end includes reading
    // them.
    const long long begin = nowMs();

    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const verbonik::HomographList list = readHomographList(console, arguments);
    std::size_t candidates = 0;
    std::size_t done = 0;
    verbonik::SearchProgress progress;
    // The search first reports how many candidates it chose and then signals each one done; the
    // total is stored so each progress line reads done out of that total.
    progress.candidatesChosen = [&candidates](std::size_t chosen) { candidates = chosen; };
    progress.candidateDone = [&] { console.progress("Поиск омографов:", ++done, candidates); };
    // The records are the table's after the search, the second pass and CalcRange, but only
    // where each occurrence stands is held: its record is made as it is written.
    const verbonik::HomographOccurrences found({book.text, list.sorted, mode != "one-pass", wordsAround}, progress);
    const verbonik::CountedFoundRecords records(found, mode == "two-pass", progress);

    console.progress("Сохранение найденных омографов...");
    // The reader is made inside the writer's callback, so records are produced while the bytes are
    // written rather than collected first.
    console.write(output, [&](const verbonik::ByteSink& sink) {
        verbonik::CountedFoundRecords::Reader reader = records.read();
        verbonik::FoundRecord record;
        if (format == "omo") {
            // The callback ignores `from` except as a loop bound: the reader only gives the next
            // record. It therefore assumes the ranges come in order, each starting where the last
            // one ended, and it returns false if the reader runs out before `to`.
            verbonik::writeFoundListStream(
                records.count(),
                [&reader, &record](std::size_t from, std::size_t to,
                                   const std::function<void(const verbonik::FoundRecord&)>& take) {
                    for (std::size_t i = from; i < to; ++i) {
                        if (!reader.next(record))
                            return false;
                        take(record);
                    }
                    return true;
                },
                sink);
            return;
        }
        // Only TSV starts with its header line; with no records the output is just that header, or
        // nothing for JSON lines.
        std::string piece(format == "tsv" ? FoundListTsvHeader : "");
        while (reader.next(record)) {
            (format == "tsv" ? appendTsvRecord : appendJsonLine)(piece, record);
            // The text is handed on in pieces of about 64 KiB, so a long list is never built in
            // memory whole.
            if (piece.size() >= WrittenPiece) {
                sink(piece);
                piece.clear();
            }
        }
        // Sends what remains after the loop; this may be an empty string.
        sink(piece);
    });
    // The count printed is the number of records, read once more from the counted records after
    // writing.
    console.status("Необработанных омографов в тексте: " + std::to_string(records.count()) +
                   ". Время обработки: " + verbonik::Times(begin, nowMs()));
}

// Reads the whole found list and parses it; a parse failure becomes an input failure naming this
// file.
std::vector<verbonik::FoundRecord> readFoundList(Console& console, const std::string& input)
{
    const std::string bytes = console.read(input);
    try {
        return verbonik::readFoundListStream(bytes);
    } catch (const verbonik::Error& failure) {
        throw inputError(failure.what(), input);
    }
}

void apply(Console& console, const Arguments& arguments)
{
    const std::string output = requiredOutput(arguments);
    // --all and --variant must be given together or not at all.
    if (arguments.has("all") != arguments.has("variant"))
        throw usageError("--all и --variant N задаются вместе.");
    // The variant is read even without --all, with 1 as its default, but it reaches the replay
    // only when --all is set.
    const int variant = arguments.number("variant", 1, 99, 1);
    // The book, the found list and the homograph list are read in this order, so a failure in an
    // earlier file is reported first.
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const std::vector<verbonik::FoundRecord> records = readFoundList(console, arguments.positionals()[1]);
    const verbonik::HomographList list = readHomographList(console, arguments);

    console.progress("Замена омографов...");
    // The replay writes its replacements into this copy, and the copy is what gets written; the
    // book keeps its original text for writeDocument.
    std::string text = book.text;
    const verbonik::ReviewReplaySummary summary = verbonik::replayReview(
        records, {text, list.lines, verbonik::DefaultSearchPattern, verbonik::ReplacementSeparators,
                  arguments.has("all") ? std::optional<int>(variant) : std::nullopt});
    // By default any failed record means no text is written and the exit code is BadInput, naming
    // the found list. With --skip-missing the same text is shown as a message and the text is
    // still written.
    if (summary.failed > 0) {
        const std::string told = "Не заменено записей: " + std::to_string(summary.failed) + ". " + summary.lastFailure;
        // A text with some decisions missing is written only when the script says it may be.
        if (!arguments.has("skip-missing"))
            throw inputError(told + " Текст не записан (записать его без этих записей: --skip-missing).",
                             arguments.positionals()[1]);
        console.message(arguments.positionals()[1], told);
    }
    writeDocument(console, output, text, book, arguments);
    // The count printed is the number of records the replay applied, not the number of records
    // read.
    console.status("Заменено записей: " + std::to_string(summary.replaced) + ".");
}

} // namespace

// search takes exactly one positional argument (the book) and apply takes exactly two (the book
// and the found list). The -l option spec is shared by both.
std::vector<Subcommand> reviewSubcommands()
{
    const OptionSpec list{"list", 'l', true};
    return {
        {"search", "ВХОД [-l СПИСОК.hmg] [--mode all|one-pass|two-pass] [--words N] [--format omo|tsv|jsonl] -o НАЙДЕННЫЕ.omo",
         "найти омографы книги и записать список найденных, как «Поиск ... омографов»",
         "Книга читается как в convert. Записи и их порядок — те же, что в таблице окна после поиска,\n"
         "с частотой каждого омографа.\n\n"
         "  -l, --list ФАЙЛ     список омографов (по умолчанию Homographs.hmg: ваш из\n"
         "                      ~/.local/share/verbonik, иначе поставляемый с программой)\n"
         "  --mode РЕЖИМ        one-pass (по умолчанию) — «Поиск необработанных омографов (в 1 проход)»,\n"
         "                      two-pass — «... (в 2 прохода)», all — «Поиск всех омографов»\n"
         "  --words N           слов фразы по обе стороны от омографа, 1–4 (по умолчанию 3)\n"
         "  --format ФОРМАТ     omo (по умолчанию) — файл найденных омографов, как «Сохранить\n"
         "                      найденные омографы»; tsv или jsonl — записи текстом (по умолчанию\n"
         "                      на стандартный вывод): выбор, омограф, вариант, фраза, частота\n"
         "  -o, --output ФАЙЛ   куда записать список («-» — стандартный вывод)\n"
         "  --from КОДИРОВКА    как в convert\n",
         {list, {"mode", 0, true}, {"words", 0, true}, {"format", 0, true}, {"output", 'o', true}, fromOption()},
         1, 1, search},
        {"apply", "ВХОД НАЙДЕННЫЕ.omo [-l СПИСОК.hmg] [--all --variant N] -o ВЫХОД [--to КОДИРОВКА]",
         "записать в текст варианты, выбранные при проверке списка найденных омографов",
         "Проверка, сделанная в окне и сохранённая в файл .omo, повторяется на тексте — например, на\n"
         "новом издании той же книги: каждая обработанная запись ищет свою фразу в тексте и\n"
         "записывает в неё выбранный тогда вариант. Записи одного омографа ищутся по порядку, каждая\n"
         "после места предыдущей, как при замене «все». Фраза, которой в тексте нет, ничего не\n"
         "меняет. Если хоть одну запись применить нельзя (фразы нет, варианта с таким номером нет),\n"
         "текст не записывается и код завершения 2; с --skip-missing текст записывается без них,\n"
         "число таких записей сообщается.\n\n"
         "  -l, --list ФАЙЛ     список омографов, из которого берутся варианты (как в search)\n"
         "  --all --variant N   необработанным записям — вариант N из списка вариантов омографа\n"
         "                      (1 — первый после самого омографа), как замена «все» для каждого\n"
         "                      омографа; обработанные получают свой вариант\n"
         "  --skip-missing      записать текст, даже если некоторые записи применить нельзя\n"
         "  -o, --output ФАЙЛ   куда записать текст («-» — стандартный вывод)\n"
         "  --from, --to, --stress  как в convert\n",
         {list, {"all", 0, false}, {"variant", 0, true}, {"skip-missing", 0, false}, {"output", 'o', true},
          fromOption(), toOption(), stressOption()},
         2, 2,
         apply},
    };
}
