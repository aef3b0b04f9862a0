// phonemes, index and split: the PLS dictionaries, phoneme markup and part files.
#include "Book.h"
#include "PartFiles.h"
#include "Subcommand.h"

#include "Error.h"
#include "homographs/Times.h"
#include "speech/CheckAbzac.h"
#include "speech/PhonemeReplacement.h"
#include "speech/PlsDictionary.h"
#include "speech/PlsIndexFile.h"
#include "speech/SpeechParts.h"
#include "document/TextFileReader.h"
#include "text/Encodings.h"
#include "text/Lines.h"
#include "text/PrepareText.h"
#include "text/TextRecognition.h"

#include <filesystem>
#include <fstream>

namespace {

// How much of a dictionary is looked at before it is read: a picture or an archive shows
// its control bytes at once.
constexpr std::size_t DictionaryHeadChecked = 4096;

// A dictionary that is no text is refused before it is read (and no dump is written for it).
void checkDictionaryBytes(const std::string& path)
{
    // The error_code overloads keep these filesystem queries from throwing; a path that cannot be
    // examined is treated as missing.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        throw inputError("Файл не найден.", path);
    // Only a regular file is tested for zero size. If the size query fails it returns the all-ones
    // value rather than 0, so the file is not wrongly called empty.
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0)
        throw inputError("Файл пуст: в нём нет ни одной записи.", path);
    std::ifstream file(path, std::ios::binary);
    // Reads at most the first 4096 bytes and shrinks the buffer to what was actually read, so a
    // 100-byte file gives a 100-byte head.
    std::string head(DictionaryHeadChecked, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    // The offset in the message counts from the start of the file, since the head starts there.
    const std::size_t control = verbonik::firstControlByte(head);
    if (control != std::string::npos)
        throw inputError("Файл не является словарём PLS: управляющий байт по смещению " + std::to_string(control) + ".",
                         path);
}

// Indexes the dictionaries into one index in the order given, checking each file's bytes first. A
// dictionary with no entries ends the command; one with a fault but some entries is reported and
// kept.
verbonik::PLSIndex indexDictionaries(Console& console, const std::vector<std::string>& dictionaries)
{
    verbonik::PLSIndex index;
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
        const std::string& path = dictionaries[i];
        console.progress("Индексация " + path + " " + std::to_string(i + 1) + "/" + std::to_string(dictionaries.size()));
        // Runs before indexPlsFile, so a file refused here never reaches the indexer.
        checkDictionaryBytes(path);
        const verbonik::IndexedDictionary outcome = verbonik::indexPlsFile(path, index);
        if (outcome.missing)
            throw inputError("Файл не найден.", path);
        // A dictionary that gives no entry is none; one that stopped at a fault gives what
        // came before it, as in the window.
        if (outcome.added == 0)
            throw inputError((outcome.error.empty() ? std::string() : outcome.error + " ") +
                                 "В словаре нет ни одной записи.",
                             path);
        // A partial dictionary only gets a message; indexing goes on with the next file and keeps
        // what this one added.
        if (!outcome.error.empty())
            console.message(path, outcome.error);
    }
    return index;
}

// The index of -i, or the dictionaries of -d (and the arguments after the book).
verbonik::PLSIndex chosenIndex(Console& console, const Arguments& arguments)
{
    std::vector<std::string> dictionaries = arguments.values("dictionary");
    const std::optional<std::string> indexFile = arguments.value("index");
    // True when neither or both are given: for example, -d a.pls with -i x.index compares false
    // with false and is refused.
    if (dictionaries.empty() == !indexFile)
        throw usageError("укажите словари (-d СЛОВАРЬ.pls ...) или файл индекса (-i IndexPLS.index), одно из двух.");
    const auto& positionals = arguments.positionals();
    if (indexFile) {
        // With -i the book is the only positional argument; with -d, further positional arguments
        // are taken as dictionaries.
        if (positionals.size() > 1)
            throw usageError("лишний аргумент «" + positionals[1] + "».");
        const std::string bytes = console.read(*indexFile);
        try {
            return verbonik::indexFromFileBytes(bytes, *indexFile);
        } catch (const verbonik::Error& failure) {
            throw inputError(failure.what(), *indexFile);
        }
    }
    // Positional dictionaries go after the -d ones, so they are indexed later in the order.
    dictionaries.insert(dictionaries.end(), positionals.begin() + 1, positionals.end());
    return indexDictionaries(console, dictionaries);
}

// Reads the book and the chosen index, then replaces words with phonemes piece by piece. Each
// piece is prepared and passed through the pause markup while the output is written. The stress
// marks are converted only when the output should not keep them as capitals.
void phonemes(Console& console, const Arguments& arguments)
{
    const std::string output = requiredOutput(arguments);
    const long long begin = nowMs();
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    const verbonik::PLSIndex index = chosenIndex(console, arguments);
    // What "Просмотр и сохранение" shows and writes, made and written a few lines at a time.
    verbonik::PhonemeReplacer replacer(index);
    const std::string_view text = book.text;
    console.write(output, [&](const verbonik::ByteSink& sink) {
        verbonik::CheckAbzacInPieces pauses([&](std::string_view piece) {
            // Pieces end at a blank or a line end: no word is cut.
            if (stressesStayCapitals(book, arguments))
                sink(piece);
            else
                sink(stressedForOutput(std::string(piece), book, arguments));
        });
        for (std::size_t start = 0; start < text.size();) {
            // Each piece runs from start to the end linePieceEnd picks, using DocumentPieceBytes;
            // the loop moves on from there until the whole text is done.
            const std::size_t end = verbonik::linePieceEnd(text, start, verbonik::DocumentPieceBytes);
            // Pieces are replaced and then prepared in order; the second argument marks the last
            // piece, the one that ends at the end of the text.
            pauses.add(verbonik::PrepareText(replacer.replace(text.substr(start, end - start)), false),
                       end == text.size());
            // Progress is counted in bytes of the text done so far.
            console.progress("Замена слов на фонемы:", end, text.size());
            start = end;
        }
        // Must follow the last add; for an empty text the loop never runs and only this call is
        // made.
        pauses.finish();
    });
    // The number is the count of found words that the replacer kept over all pieces.
    console.status("Найдено уникальных фонем в тексте : " + std::to_string(replacer.foundWords()) +
                   ". Время обработки: " + verbonik::Times(begin, nowMs()));
}

void index(Console& console, const Arguments& arguments)
{
    // Every positional argument is a dictionary; without -o the index is written under
    // IndexFileName in the current folder.
    const std::string output = arguments.value("output").value_or(verbonik::IndexFileName);
    const long long begin = nowMs();
    const verbonik::PLSIndex index = indexDictionaries(console, arguments.positionals());
    console.progress("Сохранение. Ждите...");
    // The whole index is turned into bytes and written in one call.
    console.write(output, verbonik::indexFileBytes(index));
    console.status("Проиндексировано: " + std::to_string(index.count()) + ". Индексация завершена. " +
                   verbonik::Times(begin, nowMs()));
}

void split(Console& console, const Arguments& arguments)
{
    // --size and --whole are refused together; either one alone is accepted.
    if (arguments.has("size") && arguments.has("whole"))
        throw usageError("--size и --whole не задаются вместе.");
    // The part size in kilobytes, 5 to 60, with 10 as the default.
    const int sizeKb = arguments.number("size", 5, 60, 10);
    const std::string input = arguments.positionals()[0];
    // The lines as the preview holds them: nothing is normalised or cut again.
    Book preview;
    preview.text = readTextInput(console, input);
    readStresses(console, preview, arguments);
    // The stresses are converted first and the text is then split into lines once; the parts are
    // cut from these lines.
    verbonik::Lines lines = verbonik::splitLines(stressedForOutput(preview.text, preview, arguments));
    std::string cutShort;
    // The callback returns the paths of the files it wrote as strings. SpliteCurrentWindow gets
    // `true` for cutting into parts unless --whole is set, and it may leave a message in cutShort.
    const std::vector<std::string> written = writeParts(arguments, input, [&](const std::filesystem::path& chosen) {
        std::vector<std::string> names;
        for (const auto& path :
             verbonik::SpliteCurrentWindow(lines, chosen, !arguments.has("whole"), sizeKb, &cutShort))
            names.push_back(path.string());
        return names;
    });
    // An empty result has already made writeParts remove the folders it created, so nothing is
    // left behind when the error is reported.
    if (written.empty())
        throw inputError("Текст пуст: файлы не записаны.", input);
    // The message is attributed to the -o folder, or to an empty name if none was given.
    if (!cutShort.empty())
        console.message(arguments.value("output").value_or(""), cutShort);
    console.status(arguments.has("whole") ? "Файл сохранен."
                                          : "Разбиение файла на части закончено. Частей: " + std::to_string(written.size()) + ".");
}

} // namespace

// phonemes and index set no real upper bound on positional arguments (the largest size_t), because
// extra arguments are dictionaries; split takes exactly one.
std::vector<Subcommand> speechSubcommands()
{
    return {
        {"phonemes", "ВХОД (-d СЛОВАРЬ.pls ... | -i IndexPLS.index) -o ВЫХОД",
         "заменить слова фонемами из словарей PLS, как «Замена слов на фонемы (открытый файл)»",
         "Книга читается как в convert. Записывается текст окна «Просмотр и сохранение»: слова,\n"
         "известные словарям, заменены фонетической разметкой, к концам абзацев добавлены паузы.\n"
         "Этот текст делит на части команда split.\n\n"
         "  -d, --dictionary ФАЙЛ  словарь PLS; словари, как и в окне, читаются по порядку, и\n"
         "                      слово берётся из последнего, где оно есть. Можно повторять -d или\n"
         "                      перечислить словари после книги\n"
         "  -i, --index ФАЙЛ    готовый индекс словарей (см. index)\n"
         "  -o, --output ФАЙЛ   куда записать текст (UTF-8; «-» — стандартный вывод)\n"
         "  --from, --stress    как в convert\n",
         {{"dictionary", 'd', true, true}, {"index", 'i', true}, {"output", 'o', true}, fromOption(), stressOption()}, 1,
         static_cast<std::size_t>(-1), phonemes},
        {"index", "СЛОВАРЬ.pls ... [-o IndexPLS.index]",
         "проиндексировать словари PLS и записать индекс, как «Сохранить индексацию PLS-словарей»",
         "Словари читаются по порядку; словарь с ошибкой даёт записи до ошибки (о ней сообщается,\n"
         "рядом записывается файл .dmp), как в окне. Файла словаря нет — код 2, индекс не записан.\n\n"
         "  -o, --output ФАЙЛ   файл индекса (по умолчанию IndexPLS.index в текущей папке)\n",
         {{"output", 'o', true}}, 1, static_cast<std::size_t>(-1), index},
        {"split", "ВХОД -o ПАПКА [--size КБАЙТ | --whole] [--name ИМЯ]",
         "записать текст частями для синтезатора, как «Сохранить» в «Просмотр и сохранение»",
         "Обычно ВХОД — результат phonemes. Части получают имя с номером (Книга_001.txt,\n"
         "Книга_002.txt, ...) и паузы в конце; файлы записываются все вместе.\n\n"
         "  -o, --output ПАПКА  папка для частей (создаётся, если её нет)\n"
         "  --size КБАЙТ        размер части, 5–60 (по умолчанию 10), как «Разбить на файлы размером»\n"
         "  --whole             весь текст одним файлом (ИМЯ_000.txt), как без этого флажка\n"
         "  --name ИМЯ          имя, от которого идут имена частей (по умолчанию имя файла ВХОД)\n"
         "  --stress УДАРЕНИЯ   capital, plus или acute, как в convert (по умолчанию ударения\n"
         "                      частей записаны так же, как во ВХОДЕ)\n",
         {partsFolderOption(), {"size", 0, true}, {"whole", 0, false}, partsNameOption(), stressOption()}, 1, 1, split},
    };
}
