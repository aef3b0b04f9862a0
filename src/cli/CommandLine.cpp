/*
 * Reads the command line, runs the subcommand it names and turns every outcome into an exit code.
 * runCommandLine sets the locale, ignores SIGPIPE and passes the words after the program name to
 * dispatch. dispatch handles overall help and the version itself, finds the named command in the
 * table subcommands() builds once, and then either prints that command's help or hands it to
 * runSubcommand. runSubcommand parses options against the command's own specs, checks how many
 * positionals there are and runs the command under a Console: a CliFailure gives its own code, and
 * any other exception gives bad input. requiredOutput and homographListPath are helpers the
 * commands share.
 */
#include "CommandLine.h"

#include "Book.h"
#include "Failures.h"
#include "Subcommand.h"

#include "Error.h"
#include "document/ProgramFolders.h"
#include "document/UserFolders.h"

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <new>

namespace {

const std::string Program = "verbonik-cli";

std::string overallHelp()
{
    std::string help = "Использование: " + Program +
                       " КОМАНДА [ПАРАМЕТРЫ]\n\n"
                       "Вербоник без окна: те же действия над книгами, что в окне программы, для скриптов\n"
                       "и целых библиотек.\n\nКоманды:\n";
    for (const Subcommand& command : subcommands()) {
        std::string name = command.name;
        // Pads each name to at least ten characters plus one space so the summaries line up in a
        // column. For example, "convert" (7) is padded to 11 with four spaces, while a
        // 12-character name gets 13, so just one space.
        name.resize(std::max<std::size_t>(name.size() + 1, 11), ' ');
        help += "  " + name + command.summary + "\n";
    }
    help += "\n" + Program +
            " КОМАНДА --help — подробно о команде.\n"
            "«-» вместо имени файла — стандартный ввод или стандартный вывод.\n"
            "Сообщения идут в стандартный поток ошибок и начинаются с «" + Program + " КОМАНДА: ФАЙЛ: ».\n"
            "Коды завершения: 0 — готово, 1 — ошибка в командной строке, 2 — ошибка во входных\n"
            "данных (нет такого файла, книга прочитана не целиком, файл не текст, список или словарь\n"
            "без единой записи, не все записи применены); результат тогда не записывается, 3 — не\n"
            "удалось записать результат (в том числе файл только для чтения), 4 — не установлен\n"
            "синтезатор речи (speak).\n";
    return help;
}

std::string commandHelp(const Subcommand& command)
{
    return "Использование: " + Program + " " + command.name + " " + command.synopsis + "\n\n" + command.summary +
           "\n\n" + command.details;
}

void print(std::FILE* stream, const std::string& text)
{
    std::fputs(text.c_str(), stream);
}

bool asksForHelp(const std::vector<std::string>& words)
{
    // Help is looked for only up to "--", so a "-h" after "--" stays an argument. Before "--", a
    // "-h" or "--help" anywhere wins, even as an option's value, as in "-o -h".
    for (const std::string& word : words) {
        if (word == "--")
            return false;
        if (word == "-h" || word == "--help")
            return true;
    }
    return false;
}

// Runs the command; its failures are told on the console and give the exit code.
int runSubcommand(const Subcommand& command, const std::vector<std::string>& words)
{
    Console console(command.name);
    try {
        // Both the option parse and the positional checks throw usage errors before command.run is
        // reached. For example, with mostArguments 1, "convert a b" reports "b" as the extra
        // argument, since positionals()[1] is the first one too many.
        const Arguments arguments = Arguments::parse(words, command.options);
        const std::size_t count = arguments.positionals().size();
        if (count < command.fewestArguments)
            throw usageError("не хватает аргументов.");
        if (count > command.mostArguments)
            throw usageError("лишний аргумент «" + arguments.positionals()[command.mostArguments] + "».");
        command.run(console, arguments);
    } catch (const CliFailure& failure) {
        console.report(failure);
        if (failure.code() == UsageFault)
            console.message("подробнее: " + Program + " " + command.name + " --help");
        return failure.code();
    } catch (const std::bad_alloc&) {
        console.message("недостаточно памяти.");
        return BadInput;
    } catch (const std::exception& failure) {
        // The engine's own failures name what was wrong with the input.
        console.message(failure.what());
        return BadInput;
    }
    // When run returns normally, the code is the highest one failLater raised it to, or Done if it
    // was never raised.
    return console.exitCode();
}

int dispatch(const std::vector<std::string>& words)
{
    // No words at all is a usage fault, with the help on standard error. An explicit -h or --help
    // as the first word is success, with the help on standard output. Help after a command name is
    // left to asksForHelp.
    if (words.empty() || words[0] == "-h" || words[0] == "--help") {
        print(words.empty() ? stderr : stdout, overallHelp());
        return words.empty() ? UsageFault : Done;
    }
    if (words[0] == "-v" || words[0] == "--version") {
        // VERBONIK_VERSION is joined to " " and "\n" by adjacent-literal concatenation, so it must
        // expand to a string literal.
        print(stdout, Program + " " VERBONIK_VERSION "\n");
        return Done;
    }
    const auto& all = subcommands();
    const auto command =
        std::find_if(all.begin(), all.end(), [&](const Subcommand& one) { return one.name == words[0]; });
    if (command == all.end()) {
        print(stderr, Program + ": неизвестная команда «" + words[0] + "». Список команд: " + Program + " --help\n");
        return UsageFault;
    }
    // The command name is dropped, so the options and positionals are parsed from the word after
    // it.
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (asksForHelp(rest)) {
        print(stdout, commandHelp(*command));
        return Done;
    }
    return runSubcommand(*command, rest);
    return Done;
}

std::filesystem::path executableFolder()
{
    std::error_code failure;
    // On Linux /proc/self/exe links to the running executable. When it cannot be read, the current
    // folder takes its place, and the same error_code is reused for current_path.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::filesystem::current_path(failure) : executable.parent_path();
}

} // namespace

const std::vector<Subcommand>& subcommands()
{
    // The table is built once, on the first call, by a static local's initialiser. Commands are
    // gathered group by group in this order, which is also the order overallHelp lists them in.
    // Any command with a --from option gets --partial appended here, so the command tables need
    // not list it.
    static const std::vector<Subcommand> all = [] {
        std::vector<Subcommand> list;
        for (auto group :
             {documentSubcommands, reviewSubcommands, speechSubcommands, textToolSubcommands, cleanupSubcommands,
              stressSubcommands, synthesisSubcommands})
            for (Subcommand& command : group()) {
                // Every command that reads a book may keep what it could read of a broken one.
                const auto& options = command.options;
                if (std::any_of(options.begin(), options.end(), [](const OptionSpec& one) { return one.name == "from"; }))
                    command.options.push_back(partialOption());
                list.push_back(std::move(command));
            }
        return list;
    }();
    return all;
}

std::string requiredOutput(const Arguments& arguments)
{
    // An empty -o value counts as missing, so "-o ''" is a usage error rather than a file with an
    // empty name.
    const std::optional<std::string> output = arguments.value("output");
    if (!output || output->empty())
        throw usageError("укажите, куда записать результат: -o ФАЙЛ (или -o - для стандартного вывода).");
    return *output;
}

std::string homographListPath(const Arguments& arguments)
{
    // A --list path is returned as given, with no check that it exists; only without it is
    // Homographs.hmg looked up in the user folder and then the shipped one.
    if (const std::optional<std::string> list = arguments.value("list"))
        return *list;
    // The user's own copy of the shipped list, or the shipped one, as the window finds it.
    verbonik::ProgramFolders folders;
    folders.shipped = verbonik::shippedFolder(executableFolder(), VERBONIK_RELATIVE_DATA_DIR);
    folders.user = verbonik::userDataFolder();
    return folders.find("Homographs.hmg").string();
}

int runCommandLine(int argc, char** argv)
{
    // The empty locale name takes the locale from the environment.
    std::setlocale(LC_ALL, "");
    // A closed pipe is a write failure to report, not a reason to die silently.
    std::signal(SIGPIPE, SIG_IGN);
    return dispatch(std::vector<std::string>(argv + 1, argv + argc));
}
