/*
 * Turns the arguments after the program's name into one request: run with files, help, version or
 * a bad option. Qt's parser knows only -h/--help and -v/--version. For the three requests that end
 * the program at once, it renders what to print and the exit code. The texts are Russian or
 * English by a flag the caller passes, which ofProcess takes from englishLocale. answer prints
 * standardOutput to stdout and standardError to stderr, either of which may be empty, and returns
 * exitCode.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const Version = VERBONIK_VERSION;

const QString RussianHelp = QStringLiteral(
    "Использование: verbonik [ПАРАМЕТР]... [ФАЙЛ]...\n"
    "Вербоник готовит русские книги к чтению синтезатором речи: ударения в омографах,\n"
    "замена слов фонемами из словарей PLS, очистка текста, деление на части.\n"
    "\n"
    "Каждый ФАЙЛ открывается так же, как командой «Открыть»: текстовый файл (.txt)\n"
    "или книга FB2 (.fb2); файл .omo загружается как список найденных омографов.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help       показать эту справку и выйти\n"
    "  -v, --version    показать версию программы и выйти\n"
    "  --               дальше идут только имена файлов\n"
    "\n"
    "Как подготовить книгу: меню «Справка» → «Руководство» или man verbonik.\n");

const QString EnglishHelp = QStringLiteral(
    "Usage: verbonik [OPTION]... [FILE]...\n"
    "Verbonik (Вербоник) prepares Russian books for a speech synthesizer: stress marks on\n"
    "homographs, phoneme markup from PLS dictionaries, clean-ups, splitting into parts.\n"
    "\n"
    "Each FILE is opened as the \"Открыть\" (Open) command does: a text file (.txt) or an\n"
    "FB2 book (.fb2); a .omo file is loaded as a list of found homographs.\n"
    "\n"
    "Options:\n"
    "  -h, --help       show this help and exit\n"
    "  -v, --version    show the program's version and exit\n"
    "  --               only file names follow\n"
    "\n"
    "How to prepare a book: menu \"Справка\" → \"Руководство\" (the guide), or man verbonik.\n");

// The argument as the user wrote it for an option the parser knows only by name.
QString writtenAs(const QStringList& arguments, const QString& name)
{
    // The parser names an unknown option without dashes or value, so this finds the argument that
    // produced it. For arguments {"-style=fusion"} and name "style", the bare text "style=fusion"
    // cut at '=' matches, and "-style=fusion" is quoted. The scan stops at "--" because everything
    // after it is a file name. With no match it falls back to "--" plus the name.
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--"))
            break;
        QString bare = argument;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        // The dash test keeps a file argument that happens to read "style" from being taken for
        // the option.
        if (argument.startsWith(QLatin1Char('-')) && bare.section(QLatin1Char('='), 0, 0) == name)
            return argument;
    }
    return QStringLiteral("--") + name;
}

void print(std::FILE* stream, const QString& text)
{
    // Writes the UTF-8 bytes directly and flushes, so the text is out before the caller returns
    // the exit code; an empty text writes nothing.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

bool englishLocale()
{
    // The first variable that is set and not empty decides alone. With LC_ALL=ru_RU.UTF-8 and
    // LANG=en_US.UTF-8 the answer is Russian. Only the prefix "en" counts, so "C" or nothing set
    // gives false.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return QByteArray(value).startsWith("en");
    }
    return false;
}

CommandLine::CommandLine(const QStringList& arguments, bool english) : english_(english)
{
    QCommandLineParser parser;
    // "-style" is one unknown option, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // The parser takes the first argument for the program's name.
    parser.parse(QStringList{QStringLiteral("verbonik")} + arguments);

    // An unknown option outranks help and version, so "--help --foo" is BadOption, and only the
    // first unknown name is reported.
    if (!parser.unknownOptionNames().isEmpty()) {
        request_ = Request::BadOption;
        badOption_ = writtenAs(arguments, parser.unknownOptionNames().first());
    } else if (parser.isSet(help)) {
        request_ = Request::Help;
    } else if (parser.isSet(version)) {
        request_ = Request::Version;
    }
    // Files are collected whatever the request. Relative names are resolved against the current
    // directory now, so later directory changes do not alter them.
    for (const QString& file : parser.positionalArguments())
        files_ << QFileInfo(file).absoluteFilePath();
}

CommandLine CommandLine::ofProcess(int argc, char** argv)
{
    QStringList arguments;
    // Index 0 is the program's name and is skipped; names are decoded as the system encodes file
    // names.
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return CommandLine(arguments, englishLocale());
}

QString CommandLine::standardOutput() const
{
    if (request_ == Request::Help)
        return english_ ? EnglishHelp : RussianHelp;
    if (request_ == Request::Version)
        return (english_ ? QStringLiteral("Verbonik ") : QStringLiteral("Вербоник ")) + QLatin1String(Version) +
               QLatin1Char('\n');
    return QString();
}

QString CommandLine::standardError() const
{
    if (request_ != Request::BadOption)
        return QString();
    return english_ ? QStringLiteral("verbonik: unknown option '%1'.\nTry: verbonik --help\n").arg(badOption_)
                    : QStringLiteral("verbonik: неизвестный параметр «%1».\nСправка: verbonik --help\n").arg(badOption_);
}

int CommandLine::exitCode() const
{
    // Every request but BadOption, Run included, gives 0.
    return request_ == Request::BadOption ? 2 : 0;
}

int CommandLine::answer() const
{
    print(stdout, standardOutput());
    print(stderr, standardError());
    return exitCode();
}
