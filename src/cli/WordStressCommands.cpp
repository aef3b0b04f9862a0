// stress: a stress for every word from Festival's Russian dictionary and the user's own list,
// as "Ударения во всех словах" does; listed for review, or written into the text.
#include "Book.h"
#include "Subcommand.h"

#include "homographs/HomographList.h"
#include "stress/StressNotation.h"
#include "stress/WordStresses.h"
#include "text/Trim.h"

#include <unordered_map>

namespace {

// Builds the message shown when the stress dictionary cannot be read. It names the path and the
// package to install, and says that stresses then come from the user's own list alone.
std::string missingDictionaryText(const std::string& path)
{
    return "Словарь ударений " + path + " не найден: установите пакет " + std::string(verbonik::FestvoxPackage) +
           " (sudo apt install " + std::string(verbonik::FestvoxPackage) +
           "). Ударения берутся только из своего списка.";
}

// The homograph list's lines: --homographs, or the one the window uses. A missing list leaves
// no word out.
verbonik::Lines homographLines(Console& console, const Arguments& arguments)
{
    // Without --homographs, the default path is asked of homographListPath with an empty argument
    // set, not with this command's arguments.
    const std::string path = arguments.value("homographs").value_or(homographListPath(Arguments::parse({}, {})));
    try {
        return verbonik::loadHomographList(path).lines;
    } catch (const std::exception& failure) {
        // A list named on the command line must be readable, so its failure stops the command as
        // an input error. A failure of the default list is only reported, and the empty result
        // lets every word into the survey.
        if (arguments.has("homographs"))
            throw inputError(failure.what());
        console.message(std::string("Список омографов не прочитан, омографы не исключены: ") + failure.what());
        return {};
    }
}

// The reviewed list of --words: each word with its stress, as the user left it, a line
// "слово<TAB>ударение..." as --list writes it (the count and the source are not needed) or
// "слово=ударение". A line without a stress is passed over; one whose stress is not its
// word's is told.
std::unordered_map<std::string, std::string> reviewedWords(Console& console, const std::string& path)
{
    // Maps each word, as spelled in the list, to its stressed spelling; a word listed twice takes
    // the stress of its later line, since the entry is overwritten.
    std::unordered_map<std::string, std::string> chosen;
    std::size_t refused = 0;
    // Lines blank after trimming are skipped and not counted as refused.
    verbonik::forEachLine(console.read(path), [&](std::string_view line) {
        if (verbonik::trimControlAndSpace(line).empty())
            return;
        // A tab is looked for first, so a --list line splits at its first column; only a line
        // without any tab splits at '='. Example: "молоко\tмолокО\t3\tсловарь" splits into
        // "молоко" and a stress that the next tab cuts down to "молокО".
        std::size_t split = line.find('\t');
        if (split == std::string_view::npos)
            split = line.find('=');
        // A line with neither separator is counted as refused; the total is reported once, after
        // the whole file.
        if (split == std::string_view::npos) {
            ++refused;
            return;
        }
        const std::string word(verbonik::trimControlAndSpace(line.substr(0, split)));
        std::string_view stressed = line.substr(split + 1);
        // Only the text up to the next tab is the stress, so the count and source columns of
        // --list output are dropped.
        stressed = verbonik::trimControlAndSpace(stressed.substr(0, stressed.find('\t')));
        // An empty stress column, as --list writes for unknown words, is passed over without being
        // counted.
        if (stressed.empty())
            return;
        // Typed in any notation; the list's spelling carries the stress into the text's.
        const std::string capitals = verbonik::typedStress(stressed);
        // A stress that marksStressOf does not accept for this word is counted as refused, and the
        // word gets no entry.
        if (!verbonik::marksStressOf(word, capitals)) {
            ++refused;
            return;
        }
        // When stressedLike gives nothing, the word maps to itself unchanged.
        chosen[word] = verbonik::stressedLike(word, capitals).value_or(word);
    });
    if (refused > 0)
        console.message("Строк без слова с ударением пропущено: " + std::to_string(refused));
    return chosen;
}

// Writes every known word before every unknown one, each as word, stressed form, count and source
// name, separated by tabs, one line per word.
std::string listed(const verbonik::StressSurvey& survey)
{
    std::string text;
    for (const auto* words : {&survey.known, &survey.unknown})
        for (const verbonik::WordStress& word : *words)
            text += word.word + "\t" + word.stressed + "\t" + std::to_string(word.count) + "\t" +
                    std::string(verbonik::stressSourceName(word.source)) + "\n";
    return text;
}

void stress(Console& console, const Arguments& arguments)
{
    // --list changes no text and --words applies only reviewed stresses, so the two modes cannot
    // be combined.
    if (arguments.has("list") && arguments.has("words"))
        throw usageError("--list и --words не задаются вместе.");
    // Only --list falls back to standard output ("-") when no output is given; the other modes go
    // through requiredOutput.
    const std::string output = arguments.has("list") ? arguments.value("output").value_or("-") : requiredOutput(arguments);
    const Book book = readBook(console, arguments.positionals()[0], arguments);
    // The homographs are loaded in every mode. They are kept out of the survey, and they also
    // supply stressed spellings when another notation is written.
    const verbonik::Lines homographs = homographLines(console, arguments);

    // In both modes, chosen ends up mapping each word to its stressed form; it later feeds the
    // first-letter stress lines for the notation change.
    std::unordered_map<std::string, std::string> chosen;
    std::size_t unknown = 0;
    std::size_t stressedWords = 0;
    verbonik::TextEdits edits;
    // With --words, only the reviewed list is applied; the dictionary and the user list are never
    // read.
    if (arguments.has("words")) {
        chosen = reviewedWords(console, *arguments.value("words"));
        edits = verbonik::stressEdits(book.text, chosen, &stressedWords);
    } else {
        const std::string dictionaryPath =
            arguments.value("dictionary").value_or(std::string(verbonik::FestvoxDictionaryPath));
        console.progress("Чтение словаря ударений...");
        const auto dictionary = verbonik::sharedStressDictionary(dictionaryPath);
        // A missing dictionary is only reported; the survey then gets a null dictionary pointer
        // and works from the user list.
        if (!dictionary)
            console.message(missingDictionaryText(dictionaryPath));
        const std::string userListPath = arguments.value("user-list").value_or(verbonik::userStressesPath().string());
        verbonik::UserStresses userList;
        // A user list that fails to load stops the command as an input error, unlike a missing
        // dictionary.
        try {
            userList = verbonik::UserStresses::load(userListPath);
        } catch (const std::exception& failure) {
            throw inputError(failure.what());
        }
        console.progress("Поиск слов без ударений...");
        const verbonik::StressSources sources{dictionary.get(), &userList, verbonik::homographKeys(homographs)};
        const verbonik::StressSurvey survey = verbonik::surveyStresses(book.text, sources);
        // In --list mode the survey is written and its counts reported, and the command returns
        // before any edit is made to the text.
        if (arguments.has("list")) {
            console.write(output, listed(survey));
            console.status("Слов с ударением: " + std::to_string(survey.known.size()) +
                           "; неизвестных слов: " + std::to_string(survey.unknown.size()));
            return;
        }
        // stressedByWord holds the stressed form of each known word in survey order, parallel to
        // survey.known, and stressEdits receives it alongside the survey.
        std::vector<std::string> stressedByWord;
        for (const verbonik::WordStress& word : survey.known) {
            stressedByWord.push_back(word.stressed);
            // emplace keeps the first entry when a word occurs twice in survey.known.
            chosen.emplace(word.word, word.stressed);
        }
        // Unknown words are only counted, for the final status line.
        unknown = survey.unknown.size();
        edits = verbonik::stressEdits(book.text, survey, stressedByWord, &stressedWords);
    }

    std::string text = verbonik::applyEdits(book.text, edits);
    // A stress on the capital a word now starts with is told to the notation by its spelling.
    const std::string notation = arguments.choice("stress", {"capital", "plus", "acute"},
                                                  std::string(verbonik::stressNotationName(book.stressNotation)));
    // Conversion runs only for plus or acute notation. The homograph lines and the first-letter
    // stress lines of the chosen words together make up the spellings that writeStressesAs is
    // given.
    if (notation != "capital") {
        verbonik::Lines spellings = homographs;
        for (std::string& line : verbonik::firstLetterStressLines(chosen))
            spellings.push_back(std::move(line));
        text = verbonik::writeStressesAs(text, *verbonik::stressNotationFromName(notation),
                                         verbonik::StressedSpellings(spellings));
    }
    writeDocument(console, output, text, book, arguments);
    // The stress count is the number of edits; the word count is what stressEdits reported through
    // its out-parameter.
    console.status("Ударений поставлено: " + std::to_string(edits.size()) + " в " +
                   std::to_string(stressedWords) + " словах; неизвестных слов: " + std::to_string(unknown));
}

} // namespace

// Registers the stress subcommand with its usage line, summary, help text and options, and stress
// as its handler; only output has a short letter, 'o'.
std::vector<Subcommand> stressSubcommands()
{
    return {
        {"stress", "ВХОД -o ВЫХОД [--list] [--words ФАЙЛ] [--stress capital|plus|acute]",
         "ударения во всех словах по словарю, как «Ударения во всех словах»",
         "Слова книги из двух и более гласных, ещё без ударения (без заглавной ударной гласной, «ё»,\n"
         "«+» или знака ударения) и не омографы списка, ищутся в своём списке ударений\n"
         "(~/.local/share/verbonik/Ударения.txt, строки «слово=слОво»; он главнее) и в словаре\n"
         "пакета festvox-ru. Омографы остаются для проверки в окне.\n\n"
         "  --list              не менять текст, а вывести слова для проверки (по умолчанию на\n"
         "                      стандартный вывод), по строке на слово, через табуляцию: слово,\n"
         "                      ударение, сколько раз встретилось, источник (словарь, свой список,\n"
         "                      имя, неизвестно — тогда ударение пусто)\n"
         "  --words ФАЙЛ        записать в текст ударения проверенного списка (как выводит --list:\n"
         "                      первые два столбца; строки без ударения пропускаются) и только их\n"
         "  --dictionary ФАЙЛ   другой словарь в том же виде, что словарь festvox-ru\n"
         "  --user-list ФАЙЛ    свой список ударений из другого файла\n"
         "  --homographs ФАЙЛ   список омографов (по умолчанию Homographs.hmg, как в окне)\n"
         "  -o, --output ФАЙЛ   куда записать текст («-» — стандартный вывод)\n"
         "  --from, --to, --stress  как в convert\n\n"
         "Без --list и --words в текст записываются все ударения словаря и своего списка.\n",
         {{"list", 0, false}, {"words", 0, true}, {"dictionary", 0, true}, {"user-list", 0, true},
          {"homographs", 0, true}, {"output", 'o', true}, fromOption(), toOption(), stressOption()},
         1, 1, stress},
    };
}
