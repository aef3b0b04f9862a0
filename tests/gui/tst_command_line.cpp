// The program's command line: help, version, unknown options and a start without a display,
// all answered before any window exists.
#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// Outcome of one launch of the built program. The defaults (exit code -1, CrashExit) are left in
// place when the child does not finish in time. A hung run therefore fails the NormalExit
// comparison instead of looking like a clean exit.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// The built program run with `arguments` in an environment without any display, in the given
// locale.
Run runProgram(const QStringList& arguments, const QString& locale,
               const QStringList& extra = {})
{
    // Every display, platform-plugin and locale variable inherited from the test runner is
    // dropped. No window system can be reached by accident, and LC_ALL or LC_MESSAGES cannot
    // override the LANG set just below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    // Each extra setting has the form NAME=value and is split at its first '='. For example,
    // "DISPLAY=:8937" gives "DISPLAY" and ":8937". These are inserted after the removals, so a row
    // can put back DISPLAY or QT_QPA_PLATFORM on purpose.
    for (const QString& setting : extra)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The program path comes from the VERBONIK_PROGRAM string macro, which must be defined when
    // this test is built.
    process.start(QStringLiteral(VERBONIK_PROGRAM), arguments);
    Run run;
    // waitForFinished also returns false when the process failed to start. In that case, as on a
    // timeout, the default Run comes back.
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed child to end, so the QProcess is not destroyed while its process
        // still runs.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    // Both streams are decoded as UTF-8, matching the .UTF-8 locales every row asks for. This lets
    // the Cyrillic expectations compare exactly.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

// Parses arguments in-process first, then launches the real program to check the text answers and
// the no-display exit.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void argumentsAreRead_data();
    void argumentsAreRead();
    void answersNeedNoDisplay_data();
    void answersNeedNoDisplay();
    void withoutADisplayTheProgramSaysSoAndEnds_data();
    void withoutADisplayTheProgramSaysSoAndEnds();
};

void CommandLineTest::argumentsAreRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("exitCode");

    // Relative file names are expected to be made absolute against the test's current directory.
    // Absolute ones are kept unchanged, as "/books/Замок.txt" shows.
    const QString here = QDir::currentPath() + QLatin1Char('/');
    // Requests are carried as int because the data column holds ints; the enum is cast on both
    // sides.
    const int run = int(CommandLine::Request::Run);
    QTest::newRow("nothing") << QStringList{} << run << QStringList{} << 0;
    QTest::newRow("files, relative and absolute")
        << QStringList{"книга.fb2", "/books/Замок.txt", "список.omo"} << run
        << QStringList{here + "книга.fb2", "/books/Замок.txt", here + "список.omo"} << 0;
    QTest::newRow("help") << QStringList{"--help"} << int(CommandLine::Request::Help) << QStringList{} << 0;
    // A help request still collects the file names given before it.
    QTest::newRow("short help with a file") << QStringList{"a.txt", "-h"} << int(CommandLine::Request::Help)
                                            << QStringList{here + "a.txt"} << 0;
    QTest::newRow("version") << QStringList{"-v"} << int(CommandLine::Request::Version) << QStringList{} << 0;
    // An unknown option yields exit code 2, but the file list is still filled.
    QTest::newRow("unknown option") << QStringList{"a.txt", "--bogus"} << int(CommandLine::Request::BadOption)
                                    << QStringList{here + "a.txt"} << 2;
    // Qt's own -platform option is rejected like any other unknown one. Its value "offscreen" is
    // then taken as a plain file name.
    QTest::newRow("Qt's option is not the program's")
        << QStringList{"-platform", "offscreen"} << int(CommandLine::Request::BadOption)
        << QStringList{here + "offscreen"} << 2;
    // After "--", arguments that begin with a dash are file names, not options.
    QTest::newRow("after -- only files") << QStringList{"--", "--help", "-x.txt"} << run
                                         << QStringList{here + "--help", here + "-x.txt"} << 0;
}

void CommandLineTest::argumentsAreRead()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QStringList, files);
    QFETCH(int, exitCode);
    const CommandLine commandLine(arguments, false);
    QCOMPARE(int(commandLine.request()), request);
    QCOMPARE(commandLine.files(), files);
    QCOMPARE(commandLine.exitCode(), exitCode);
}

void CommandLineTest::answersNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // all of it, or the help's first line
    QTest::addColumn<QString>("err");

    const QString version = QStringLiteral(VERBONIK_VERSION_TEXT);
    QTest::newRow("help") << QStringList{"--help"} << "ru_RU.UTF-8" << 0
                          << "Использование: verbonik [ПАРАМЕТР]... [ФАЙЛ]..." << "";
    // The C locale gets the same Russian help as ru_RU.
    QTest::newRow("help, C locale") << QStringList{"-h"} << "C.UTF-8" << 0
                                    << "Использование: verbonik [ПАРАМЕТР]... [ФАЙЛ]..." << "";
    QTest::newRow("help, English") << QStringList{"--help"} << "en_GB.UTF-8" << 0
                                   << "Usage: verbonik [OPTION]... [FILE]..." << "";
    QTest::newRow("version") << QStringList{"--version"} << "ru_RU.UTF-8" << 0 << "Вербоник " + version + "\n" << "";
    QTest::newRow("version, English") << QStringList{"-v"} << "en_US.UTF-8" << 0 << "Verbonik " + version + "\n" << "";
    // Errors go only to standard error with exit code 2; standard output stays empty.
    QTest::newRow("unknown option") << QStringList{"--bogus", "книга.txt"} << "ru_RU.UTF-8" << 2 << ""
                                    << "verbonik: неизвестный параметр «--bogus».\nСправка: verbonik --help\n";
    // -style, another Qt option, is reported as unknown under its own name.
    QTest::newRow("unknown option, English") << QStringList{"-style", "fusion"} << "en_US.UTF-8" << 2 << ""
                                             << "verbonik: unknown option '-style'.\nTry: verbonik --help\n";
}

void CommandLineTest::answersNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // No extra settings are passed, so no display variable exists. Help, version and errors must
    // all be answered without one.
    const Run run = runProgram(arguments, locale);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, exitCode);
    // Rows are told apart by data tag. Any row tagged "help" or starting with "help," compares
    // only the first line and requires more than ten line breaks. Every other row must match
    // standard output exactly.
    if (QTest::currentDataTag() == QByteArrayLiteral("help") || QByteArray(QTest::currentDataTag()).startsWith("help,")) {
        QCOMPARE(run.out.section(QLatin1Char('\n'), 0, 0), out);
        QVERIFY(run.out.count(QLatin1Char('\n')) > 10);
    } else {
        QCOMPARE(run.out, out);
    }
    QCOMPARE(run.err, err);
}

void CommandLineTest::withoutADisplayTheProgramSaysSoAndEnds_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");

    QTest::newRow("no display named") << QStringList{} << "ru_RU.UTF-8"
                                      << "verbonik: нет графического экрана (переменная DISPLAY не задана); "
                                         "программа работает на рабочем столе X11 или Wayland.\n";
    QTest::newRow("no display named, English") << QStringList{} << "en_US.UTF-8"
                                                << "verbonik: no graphical display (DISPLAY is not set); "
                                                   "the program runs on an X11 or Wayland desktop.\n";
    // Asking for X11 while only WAYLAND_DISPLAY is set still gives the "DISPLAY is not set"
    // message.
    QTest::newRow("X11 asked for, no display") << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-9"}
                                               << "ru_RU.UTF-8"
                                               << "verbonik: нет графического экрана (переменная DISPLAY не задана); "
                                                  "программа работает на рабочем столе X11 или Wayland.\n";
    // A display that is named but not there: Qt's platform plugin gives up, the program says so.
    QTest::newRow("display unreachable") << QStringList{"DISPLAY=:8937", "QT_QPA_PLATFORM=xcb"} << "ru_RU.UTF-8"
                                         << "verbonik: не удалось подключиться к графическому экрану «:8937».\n";
}

void CommandLineTest::withoutADisplayTheProgramSaysSoAndEnds()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, locale);
    QFETCH(QString, message);
    // A file argument is passed so the program would open a window if it could. It must instead
    // end normally with code 1 and print only the message on standard error.
    const Run run = runProgram({QStringLiteral("книга.txt")}, locale, environment);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, message);
    QCOMPARE(run.out, QString());
}

// The test binary itself uses no GUI application object, so it runs where no display exists.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
