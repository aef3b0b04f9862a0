// The program as installed: what an installation holds, checked by the desktop's own tools; an
// installation made read-only that starts, opens a book, finds its shipped list and writes
// nothing into itself; the Debian package unpacked and started the same way.
#include "app/ProgramIcon.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace {

// The application id; the desktop entry, metainfo and icon file names are built from it.
const QString AppId = QStringLiteral("ru.verbonik.Verbonik");

// The outcome of one tool run, finished or killed.
struct Run {
    bool finished = false;
    // Stays -1 when the run did not end normally.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program synchronously with up to 120 seconds to finish, and kills a run that does not
// finish in time. waitForFinished also returns false when the program cannot be started, so
// callers read a false `finished` as the tool being absent.
Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    result.finished = process.waitForFinished(120000);
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
    }
    // A crash counts as exit code -1, so a comparison with 0 fails.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Writes a book into `folder` and returns its path.
QString writeBook(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    // If the file cannot be opened, nothing is written, but the path is still returned.
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Every file and folder below `root` with its size, permissions and time of change.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    // The walk goes into subfolders and includes hidden and system entries, but not the dot
    // entries.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Each line holds the path, size, permission bits and modification time in milliseconds,
        // so any write, new entry, permission change or time change shows up.
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(int(info.permissions()))
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // Sorting makes the list independent of the iterator's order, so two snapshots compare
    // directly.
    entries.sort();
    return entries;
}

void setWritable(const QString& root, bool writable)
{
    // chmod -R works through the whole tree. a-w removes write permission for everyone, and u+w
    // gives it back to the owner, which is enough for the tree to be removed afterwards.
    const QStringList arguments = {QStringLiteral("-R"), writable ? QStringLiteral("u+w") : QStringLiteral("a-w"), root};
    QCOMPARE(run(QStringLiteral("chmod"), arguments).exitCode, 0);
}

// What one start of an installed program did.
struct Start {
    // Stays -1 unless the program ended normally after SIGTERM.
    int exitCode = -1;
    QString seededList;   // the user's copy of the shipped list, made at the first start
    QStringList recent;   // the recent files kept with the settings
    QString err;
};

// Starts an installed program offscreen with a book on its command line, in a fresh home
// folder; once it stands (its user folder is seeded) the session ends from outside, as at a
// logout, and the program ends on its own.
Start startWithBook(const QString& program, const QString& book)
{
    // The home folder lives only for this call, so everything the program wrote is read before
    // returning.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // The XDG and display variables are removed, so the program falls back to folders under HOME
    // and cannot reach a real display; it runs on the offscreen platform instead.
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // C.UTF-8 makes the locale the same on every machine.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    // The book is the only argument, like a file handed on the command line.
    process.start(program, {book});
    Start start;
    // If the program does not start within 30 seconds, the Start keeps exit code -1.
    if (!process.waitForStarted(30000))
        return start;
    const QString seeded = home.filePath(QStringLiteral(".local/share/verbonik/Homographs.hmg"));
    // Polls every 100 ms up to 600 times, about 60 seconds, and stops early once the seeded list
    // exists or the process has ended.
    for (int waited = 0; waited < 600 && !QFile::exists(seeded) && process.state() == QProcess::Running; ++waited)
        QThread::msleep(100);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // A program that does not end within 60 seconds is killed, and the Start keeps exit code -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return start;
    }
    start.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    start.err = QString::fromUtf8(process.readAllStandardError());
    QFile list(seeded);
    if (list.open(QIODevice::ReadOnly))
        start.seededList = QString::fromUtf8(list.readAll());
    // The settings file is .verbonik in the home folder, and its recent files are read with the
    // program's own store.
    const QString settings = home.filePath(QStringLiteral(".verbonik"));
    if (QFile::exists(settings)) {
        const auto store = verbonik::SettingsStore::load(QFile::encodeName(settings).toStdString());
        // A missing key gives an empty list, so recent stays empty.
        for (const std::string& path : store.getLines("Form1", "RecentFilesMenuItem.Files").value_or(verbonik::Lines{}))
            start.recent << QFile::decodeName(QByteArray::fromStdString(path));
    }
    return start;
}

// Returns the file as UTF-8 text, or an empty string when it cannot be opened.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// initTestCase installs once into root_ before the tests run. The tests then read usr_, and one of
// them makes the tree read-only for a while.
class InstallationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installsWhatADesktopNeeds_data();
    void installsWhatADesktopNeeds();
    void desktopEntryIsValid();
    void metainfoIsValid();
    void copyrightIsMachineReadable();
    void fileTypesAreKnown();
    void iconsAgreeWithTheWindowsIcon();
    void manualPagesCarryTheVersion();
    void aReadOnlyInstallationStartsAndWritesNothing();
    void theCommandLineFindsTheShippedListWithoutADisplay();
    void thePackageUnpacksAndStarts();

private:
    // Staging root of the install, removed together with the test object.
    QTemporaryDir root_;
    // The installed /usr inside root_.
    QString usr_;
};

void InstallationTest::initTestCase()
{
    // Installed as a package installs it: into a staging root (DESTDIR) with the prefix /usr.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DESTDIR places the files under the temporary root, while paths built into them still use
    // /usr.
    environment.insert(QStringLiteral("DESTDIR"), root_.path());
    const Run installed = run(QStringLiteral(VERBONIK_CMAKE),
                              {QStringLiteral("--install"), QStringLiteral(VERBONIK_BUILD_DIR), QStringLiteral("--prefix"),
                               QStringLiteral("/usr")},
                              environment);
    // Every later test reads from usr_, so a failed install stops here and prints the tool's error
    // output.
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.err));
    usr_ = root_.filePath(QStringLiteral("usr"));
}

void InstallationTest::installsWhatADesktopNeeds_data()
{
    // One data row per installed file: the fixed files first, then one PNG icon per size.
    QTest::addColumn<QString>("file");
    for (const QString& file :
         {QStringLiteral("bin/verbonik"), QStringLiteral("bin/verbonik-cli"), QStringLiteral("share/verbonik/Homographs.hmg"),
          QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"),
          QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"),
          QStringLiteral("share/mime/packages/verbonik.xml"),
          QStringLiteral("share/icons/hicolor/scalable/apps/") + AppId + QStringLiteral(".svg"),
          QStringLiteral("share/man/man1/verbonik.1.gz"), QStringLiteral("share/man/ru/man1/verbonik.1.gz"),
          QStringLiteral("share/man/man1/verbonik-cli.1.gz"), QStringLiteral("share/man/ru/man1/verbonik-cli.1.gz"),
          QStringLiteral("share/doc/verbonik/copyright")})
        QTest::newRow(qPrintable(file)) << file;
    // These sizes match the ones compared in iconsAgreeWithTheWindowsIcon.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size)))
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
}

void InstallationTest::installsWhatADesktopNeeds()
{
    QFETCH(QString, file);
    // isFile fails both for an absent path and for a folder of that name.
    QVERIFY2(QFileInfo(QDir(usr_).filePath(file)).isFile(), qPrintable(file));
}

void InstallationTest::desktopEntryIsValid()
{
    const QString entry = QDir(usr_).filePath(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"));
    const Run validated = run(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(validated.finished, "desktop-file-validate is missing: run scripts/setup");
    // Any output, warnings included, fails the test, not only a non-zero exit.
    QCOMPARE(validated.out + validated.err, QString());
    QCOMPARE(validated.exitCode, 0);
    const QString text = fileText(entry);
    // Each line is looked for between two newlines, so it must be a whole line, and Name=Verbonik
    // cannot be met by a longer key such as GenericName=Verbonik.
    for (const QString& line : {QStringLiteral("Exec=verbonik %F"), QStringLiteral("Icon=") + AppId,
                                QStringLiteral("Name[ru]=Вербоник"), QStringLiteral("Name=Verbonik")})
        QVERIFY2(text.contains(QLatin1Char('\n') + line + QLatin1Char('\n')), qPrintable(line));
    // The MIME types are matched as a substring, so further types may follow them.
    QVERIFY(text.contains(QStringLiteral("MimeType=text/plain;application/x-fictionbook+xml;")));
}

void InstallationTest::metainfoIsValid()
{
    const QString metainfo = QDir(usr_).filePath(QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"));
    // --no-net keeps the validation offline.
    const Run validated = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    QVERIFY2(validated.finished, "appstreamcli is missing: run scripts/setup");
    QVERIFY2(validated.exitCode == 0, qPrintable(validated.out + validated.err));
}

void InstallationTest::copyrightIsMachineReadable()
{
    // Debian's machine-readable form: the format line, then paragraphs; every license a
    // "Files" paragraph names is told in a paragraph of its own.
    const QString text = fileText(QDir(usr_).filePath(QStringLiteral("share/doc/verbonik/copyright")));
    // Paragraphs are split at blank lines, and SkipEmptyParts drops empty pieces such as one after
    // a trailing blank line.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    // More than two means at least the header and two further paragraphs.
    QVERIFY(paragraphs.size() > 2);
    QVERIFY(paragraphs.first().startsWith(
        QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    QMap<QString, QString> licenseOfFiles;
    QSet<QString> licensesTold;
    for (const QString& paragraph : paragraphs.mid(1)) {
        const QStringList lines = paragraph.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            QVERIFY2(line.isEmpty() || line.front().isSpace() || line.contains(QStringLiteral(": ")), qPrintable(line));
        // Returns the value on the first line that starts with the name and ': ', or an empty
        // string. Continuation lines are not part of the value.
        const auto field = [&lines](const QString& name) {
            for (const QString& line : lines)
                if (line.startsWith(name + QStringLiteral(": ")))
                    return line.mid(name.size() + 2);
            return QString();
        };
        if (!field(QStringLiteral("Files")).isEmpty()) {
            QVERIFY2(!field(QStringLiteral("Copyright")).isEmpty(), qPrintable(paragraph));
            licenseOfFiles.insert(field(QStringLiteral("Files")), field(QStringLiteral("License")));
        } else {
            // Any other paragraph must start with License and have more than three lines: the name
            // line and at least three lines of text.
            QVERIFY2(lines.first().startsWith(QStringLiteral("License: ")) && lines.size() > 3, qPrintable(paragraph));
            licensesTold.insert(field(QStringLiteral("License")));
        }
    }
    // The program's license, and those of the data it ships: its list and Qt's catalogue.
    QCOMPARE(licenseOfFiles.value(QStringLiteral("*")), QStringLiteral("GPL-3+"));
    // value() returns an empty string for a pattern that is not listed, so an absent paragraph
    // fails the comparison.
    QCOMPARE(licenseOfFiles.value(QStringLiteral("data/Homographs.hmg")), QStringLiteral("GPL-3+"));
    QCOMPARE(licenseOfFiles.value(QStringLiteral("qtbase_ru.qm")), QStringLiteral("GPL-3 with Qt-1.0 exception"));
    // Each license named by a Files paragraph must be told in a paragraph of its own.
    for (const QString& license : licenseOfFiles)
        QVERIFY2(licensesTold.contains(license), qPrintable(license));
}

void InstallationTest::fileTypesAreKnown()
{
    // The desktop's own tool builds a database from the definition alone.
    QTemporaryDir mime;
    // update-mime-database reads packages/ under the folder it is given, so the definition is
    // copied there alone.
    QDir().mkpath(mime.filePath(QStringLiteral("packages")));
    QVERIFY(QFile::copy(QDir(usr_).filePath(QStringLiteral("share/mime/packages/verbonik.xml")),
                        mime.filePath(QStringLiteral("packages/verbonik.xml"))));
    const Run updated = run(QStringLiteral("update-mime-database"), {mime.path()});
    QVERIFY2(updated.finished, "update-mime-database is missing: run scripts/setup");
    // The tool's exit code is not checked; errors and warnings are looked for in its error output.
    QVERIFY2(!updated.err.contains(QStringLiteral("Error")) && !updated.err.contains(QStringLiteral("Warning")),
             qPrintable(updated.err));
    // globs2 holds the file-name patterns and subclasses the parent types, both built from
    // verbonik.xml alone.
    const QString globs = fileText(mime.filePath(QStringLiteral("globs2")));
    QVERIFY2(globs.contains(QStringLiteral("application/x-verbonik-found-list:*.omo")), qPrintable(globs));
    QVERIFY2(globs.contains(QStringLiteral("text/x-verbonik-homographs:*.hmg")), qPrintable(globs));
    QVERIFY(fileText(mime.filePath(QStringLiteral("subclasses")))
                .contains(QStringLiteral("text/x-verbonik-homographs text/plain")));
}

void InstallationTest::iconsAgreeWithTheWindowsIcon()
{
    // programPixmap draws the icon the window uses at each size. Both images are converted to one
    // format, so only the pixels are compared.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage installed(QDir(usr_).filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
        // Each PNG must have its nominal size.
        QCOMPARE(installed.size(), QSize(size, size));
        // Compared as the window draws them.
        QCOMPARE(programPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // The scalable icon is only checked for an svg element.
    QVERIFY(fileText(QDir(usr_).filePath(QStringLiteral("share/icons/hicolor/scalable/apps/") + AppId + QStringLiteral(".svg")))
                .contains(QStringLiteral("<svg")));
}

void InstallationTest::manualPagesCarryTheVersion()
{
    for (const QString& page : {QStringLiteral("share/man/man1/verbonik.1.gz"), QStringLiteral("share/man/ru/man1/verbonik.1.gz"),
                                QStringLiteral("share/man/man1/verbonik-cli.1.gz"),
                                QStringLiteral("share/man/ru/man1/verbonik-cli.1.gz")}) {
        // gzip -dc writes the page to standard output and leaves the installed file as it is.
        const Run unpacked = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), QDir(usr_).filePath(page)});
        QCOMPARE(unpacked.exitCode, 0);
        // The version must appear after a space and before a quote.
        QVERIFY2(unpacked.out.contains(QStringLiteral(" " VERBONIK_VERSION_TEXT "\" ")), qPrintable(page));
        QVERIFY(unpacked.out.contains(QStringLiteral(".SH ")));
        // No '@' may remain anywhere in a page.
        QVERIFY(!unpacked.out.contains(QLatin1Char('@')));
    }
}

void InstallationTest::aReadOnlyInstallationStartsAndWritesNothing()
{
    QTemporaryDir books;
    const QString book = writeBook(books, QStringLiteral("книга.txt"), "Старый замок.\n");

    // The whole tree is made read-only before the first snapshot, so both snapshots record the
    // read-only permissions.
    setWritable(root_.path(), false);
    const QStringList before = snapshot(root_.path());
    const Start start = startWithBook(QDir(usr_).filePath(QStringLiteral("bin/verbonik")), book);
    const QStringList after = snapshot(root_.path());
    // Write permission comes back before any check, because a failed check returns at once and the
    // temporary root must stay removable.
    setWritable(root_.path(), true);

    QVERIFY2(start.exitCode == 0, qPrintable(start.err));
    // The book handed on the command line is the only recent file kept in the settings.
    QCOMPARE(start.recent, QStringList{book});
    // The shipped list was found beside the installation and copied for the user.
    QCOMPARE(start.seededList, fileText(QDir(usr_).filePath(QStringLiteral("share/verbonik/Homographs.hmg"))));
    // The list must be non-empty, so two empty texts cannot pass as equal.
    QVERIFY(!start.seededList.isEmpty());
    // Equal snapshots mean nothing in the installation was created, changed or touched.
    QCOMPARE(after, before);
}

void InstallationTest::theCommandLineFindsTheShippedListWithoutADisplay()
{
    QTemporaryDir home;
    // The display variables and QT_QPA_PLATFORM are removed, so the command line runs with no
    // display at all. Without XDG_DATA_HOME the user folder is looked for under HOME.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QTemporaryDir books;
    const QString book = writeBook(books, QStringLiteral("книга.txt"), "Старый замок. Мука была хорошая.\n");
    const Run found = run(QDir(usr_).filePath(QStringLiteral("bin/verbonik-cli")),
                          {QStringLiteral("search"), book, QStringLiteral("--format"), QStringLiteral("tsv")}, environment);
    QVERIFY2(found.exitCode == 0, qPrintable(found.err));
    // The expected row ends with the whole line as its phrase, both sentences, followed by a tab
    // and 1.
    QVERIFY2(found.out.contains(QStringLiteral("\tзамок\t0\tСтарый замок. Мука была хорошая.\t1\n")), qPrintable(found.out));
    // It reads the user's folder but does not make it.
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral(".local"))));
}

void InstallationTest::thePackageUnpacksAndStarts()
{
    // Looks for the package of this version, for any architecture.
    const QStringList packages = QDir(QStringLiteral(VERBONIK_BUILD_DIR))
                                     .entryList({QStringLiteral("verbonik_" VERBONIK_VERSION_TEXT "_*.deb")}, QDir::Files);
    // QSKIP marks the test as skipped, not failed, when no package has been built.
    if (packages.isEmpty())
        QSKIP("no package built: scripts/package makes it");
    const QString package = QDir(QStringLiteral(VERBONIK_BUILD_DIR)).filePath(packages.first());

    // dpkg-deb -f prints the named control fields as 'Name: value' lines.
    const Run fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), package, QStringLiteral("Package"),
                                                        QStringLiteral("Version"), QStringLiteral("Depends"),
                                                        QStringLiteral("Recommends")});
    QCOMPARE(fields.exitCode, 0);
    QVERIFY2(fields.out.startsWith(QStringLiteral("Package: verbonik\nVersion: " VERBONIK_VERSION_TEXT "\n")),
             qPrintable(fields.out));
    // The libraries' packages come from the program's own links.
    QVERIFY2(fields.out.contains(QStringLiteral("libqt6widgets6")), qPrintable(fields.out));
    // The libraries are matched loosely, without their versions.
    QVERIFY2(fields.out.contains(QStringLiteral("libicu")), qPrintable(fields.out));
    QVERIFY2(fields.out.contains(QStringLiteral("libsndfile1")), qPrintable(fields.out));
    // The speech synthesizer is recommended: the rest of the program works without it.
    QVERIFY2(fields.out.contains(QStringLiteral("\nRecommends: festival, festvox-ru")), qPrintable(fields.out));

    QTemporaryDir unpacked;
    // -x only unpacks the files without installing them, so the program runs from the unpacked
    // folder.
    QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, unpacked.path()}).exitCode, 0);
    const QString program = unpacked.filePath(QStringLiteral("usr/bin/verbonik"));
    QVERIFY(QFileInfo(unpacked.filePath(QStringLiteral("usr/share/doc/verbonik/copyright"))).isFile());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL would override LANG, so it is removed to let the Russian locale take effect.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    environment.remove(QStringLiteral("LC_ALL"));
    const Run version = run(program, {QStringLiteral("--version")}, environment);
    QCOMPARE(version.exitCode, 0);
    // Under the Russian locale the version line carries the Russian program name.
    QCOMPARE(version.out, QStringLiteral("Вербоник " VERBONIK_VERSION_TEXT "\n"));

    QTemporaryDir books;
    const QString book = writeBook(books, QStringLiteral("книга.fb2"),
                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<FictionBook><body><section><p>"
                                   "Старый замок.</p></section></body></FictionBook>");
    // The FB2 book goes on the command line, like the text book in the read-only test.
    const Start start = startWithBook(program, book);
    QVERIFY2(start.exitCode == 0, qPrintable(start.err));
    QCOMPARE(start.recent, QStringList{book});
    // The seeded list matches the one shipped in the package.
    QCOMPARE(start.seededList, fileText(unpacked.filePath(QStringLiteral("usr/share/verbonik/Homographs.hmg"))));

    // The command line comes in the same package.
    const Run converted = run(unpacked.filePath(QStringLiteral("usr/bin/verbonik-cli")),
                              {QStringLiteral("convert"), book, QStringLiteral("-o"), QStringLiteral("-")});
    QVERIFY2(converted.exitCode == 0, qPrintable(converted.err));
    // '-o -' sends the converted text to standard output. The paragraph comes out with a
    // four-space indent and no trailing newline.
    QCOMPARE(converted.out, QStringLiteral("    Старый замок."));
}

QTEST_MAIN(InstallationTest)
#include "tst_installation.moc"
