// The settings dialog and the settings kept between runs.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "document/RecentFilesMenu.h"
#include "settings/PersistedSettings.h"
#include "settings/SettingsStore.h"
#include "settings/TForm2.h"
#include "settings/TForm4.h"
#include "speech/TDualListDialog.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The queued true answers the question that closing may ask, so the close does not wait on a
// dialog. If the main window refuses to close, QVERIFY records a failure and returns only from
// this helper.
void closeProgram(ProgramUnderTest& program)
{
    program.prompts.answers.enqueue(true);
    QVERIFY(Form1->close());
}

QListWidgetItem* listItem(const QString& name)
{
    // The match is exact, so only the full file name matches. The result is null when no row has
    // that name, and the first row when several do.
    const auto found = Form2->FileListBox1->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// The shipped homograph list and a copy of it named "Другой.hmg".
void putTwoLists(const QTemporaryDir& programFolder)
{
    // Both copies come from the same shipped data file, so the two lists differ only in name. This
    // lets a test switch lists and tell them apart only by the name the program reports.
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), programFolder.filePath("Homographs.hmg"));
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), programFolder.filePath("Другой.hmg"));
}

// What the program said about its settings file (the missing homograph list is told too).
QStringList settingsNotices(const ProgramUnderTest& program)
{
    // The anchored pattern keeps only notices that begin with "Файл настроек". A notice about a
    // missing homograph list does not count against the expected single message.
    return program.prompts.texts(QStringLiteral("notice")).filter(QRegularExpression(QStringLiteral("^Файл настроек")));
}

QString writeBook(const QTemporaryDir& home, const QString& name)
{
    const QString path = QDir(home.path()).filePath(name);
    QFile file(path);
    // The written size is checked against the literal's length minus one, since sizeof counts the
    // terminating NUL. Any open or short-write failure ends the whole test run through qFatal
    // rather than failing a single check.
    if (!file.open(QIODevice::WriteOnly) || file.write("Старый замок.") != qint64(sizeof("Старый замок.") - 1))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The built program started on `book` with `home` as its home folder, offscreen.
std::unique_ptr<QProcess> startProgram(const QTemporaryDir& home, const QString& book)
{
    // HOME is pointed at the temporary folder, so the child's settings file lands where
    // recentFilesIn reads it. Its data folder follows it there, and the offscreen platform lets it
    // run with no display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home.path()).filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environment);
    program->setWorkingDirectory(home.path());
    program->start(QStringLiteral(VERBONIK_PROGRAM), {book});
    // If the process cannot be started, the run aborts at once, because every check after this
    // relies on a live child.
    if (!program->waitForStarted())
        qFatal("cannot start %s", VERBONIK_PROGRAM);
    return program;
}

// The recent files of the settings file in `home`; empty while there is none.
verbonik::Lines recentFilesIn(const QTemporaryDir& home)
{
    const QString settings = QDir(home.path()).filePath(QStringLiteral(".verbonik"));
    // Before the child has saved anything, no file exists. Returning an empty list here lets the
    // callers' polling loops keep waiting instead of failing.
    if (!QFile::exists(settings))
        return {};
    const verbonik::SettingsStore store = verbonik::SettingsStore::load(QFile::encodeName(settings).toStdString());
    // A file without that key also yields an empty list, through value_or.
    return store.getLines("Form1", "RecentFilesMenuItem.Files").value_or(verbonik::Lines{});
}

} // namespace

// Each private slot is one test case, run by QTEST_MAIN in the order declared. Every case builds
// its own ProgramUnderTest, so the global forms start fresh each time.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void firstRunHasTheDefaults();
    void settingsSurviveARestart();
    void cancelKeepsTheControlsButAppliesNothing();
    void resetRestoresTheDefaultsInTheDialog();
    void corruptedFileGivesDefaultsAndIsKept();
    void anotherInstancesChangeOutlivesThisOnesExit();
    void aRunEndedWithoutClosingLosesNoSetting();
    void aKilledProgramKeepsItsRecentFile();
    void twoProgramsEndedAtOnceKeepBothRecentFiles();
    void shippedListsAreOfferedBesideTheUsersOwn();
};

void SettingsTest::firstRunHasTheDefaults()
{
    ProgramUnderTest program;
    Form1->show();
    QCOMPARE(Form2->LabeledEdit1->text(), QStringLiteral("Homographs.hmg"));
    // With no saved settings, the open-file dialog starts in the program's own folder.
    QCOMPARE(Form1->OpenDialogFolder, program.programFolder());
    QVERIFY(!Form1->AutoNextMenuItem->isChecked());
    QVERIFY(!Form1->AutoloadIndexMenuItem->isChecked());
    QCOMPARE(Form4->RegExpPatternEdit->text(), QStringLiteral("(^|\\s)($$)(\\b|$)"));
    QCOMPARE(Form2->SpinEdit1->value(), 3);
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Настройки"));
    QCOMPARE(Form2->size(), QSize(472, 446));
    // Only starting and showing the window must not create a settings file.
    QVERIFY(!QFile::exists(settingsFilePath()));
}

void SettingsTest::settingsSurviveARestart()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    putTwoLists(programFolder);
    {
        // The first run lives in its own block, so it is destroyed before the second run is built
        // on the same home and program folders.
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        Form1->SettingsMenuItem->trigger();
        QVERIFY(Form2->isVisible());
        QVERIFY(listItem(QStringLiteral("Другой.hmg")) != nullptr);
        const QRect cell = Form2->FileListBox1->visualItemRect(listItem(QStringLiteral("Другой.hmg")));
        // visualItemRect is in viewport coordinates, so the click goes to the viewport at the
        // row's centre. Selecting the row copies its name into the list-name field, as the next
        // check shows.
        QTest::mouseClick(Form2->FileListBox1->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(Form2->LabeledEdit1->text(), QStringLiteral("Другой.hmg"));
        Form2->SpinEdit1->setValue(1);
        // Queued answers are taken in the order the prompts appear. The colour goes to the colour
        // button, the folder to the PLS folder prompt, and the queued dialog handler fills and
        // accepts the dual-list dialog that follows.
        program.prompts.answers.enqueue(QColor(255, 255, 200));
        Form2->ColorButton1->click();
        program.prompts.answers.enqueue(QStringLiteral("/словари"));
        program.prompts.dialogs.enqueue([](QDialog*) {
            DualListDialog1->setActiveList({"/словари/a.pls", "/словари/b.pls"});
            return int(QDialog::Accepted);
        });
        Form2->PLSDirectoryButton->click();
        // The prompt shown just before the last one is the folder prompt, identified by its
        // caption.
        QCOMPARE(program.prompts.shown.at(program.prompts.shown.size() - 2).caption, QStringLiteral("Словари PLS: "));
        Form2->OpenFileCheckBox->setChecked(false);
        Form2->OKButton->click();
        // OK applies the dialog to the main window at once, with the words-around count and the
        // grid colour visible there before any restart.
        QCOMPARE(Form1->WordsAround, 1);
        QCOMPARE(Form1->gridColor(), QColor(255, 255, 200));
        Form1->AutoNextMenuItem->setChecked(true);
        Form1->AutoloadIndexMenuItem->setChecked(true);
        Form4->RegExpPatternEdit->setText(QStringLiteral("\\b$$\\b"));
        closeProgram(program);
    }
    ProgramUnderTest again(home.path(), programFolder.path());
    Form1->show();
    QCOMPARE(Form2->LabeledEdit1->text(), QStringLiteral("Другой.hmg"));
    QVERIFY(Form1->status().endsWith(QStringLiteral("Файл Другой.hmg")));  // the new list loaded at start
    QVERIFY(Form1->AutoNextMenuItem->isChecked());
    QVERIFY(Form1->AutoloadIndexMenuItem->isChecked());
    QCOMPARE(Form1->gridColor(), QColor(255, 255, 200));
    QVERIFY(!Form2->OpenFileCheckBox->isChecked());
    // After the restart, the open-file folder is empty rather than the program folder seen on a
    // first run.
    QCOMPARE(Form1->OpenDialogFolder, QString());
    QCOMPARE(Form2->PLSDirectoryEdit->text(), QStringLiteral("/словари"));
    QCOMPARE(Form2->List2, (verbonik::Lines{"/словари/a.pls", "/словари/b.pls"}));
    QCOMPARE(Form4->RegExpPatternEdit->text(), QStringLiteral("\\b$$\\b"));
    // The prefix is the part of the pattern before "$$". For the saved pattern \b$$\b it is \b.
    QCOMPARE(Form1->PatternPrefix, std::string("\\b"));
    // The words-around count set to 1 above is back at its default of 3. The spin box shows the
    // same 3.
    QCOMPARE(Form1->WordsAround, 3);  // not kept between runs
    QCOMPARE(Form2->SpinEdit1->value(), 3);
}

void SettingsTest::cancelKeepsTheControlsButAppliesNothing()
{
    ProgramUnderTest program;
    Form1->show();
    // These values stand for what the dialog held before it was opened. Cancel must restore them,
    // unlike the spin box and colour.
    Form2->List2 = {"/a.pls"};
    Form2->PLSDirectoryEdit->setText(QStringLiteral("/старый"));
    const QColor grid = Form1->gridColor();
    Form1->SettingsMenuItem->trigger();
    Form2->SpinEdit1->setValue(1);
    program.prompts.answers.enqueue(QColor(Qt::red));
    Form2->ColorButton1->click();
    Form2->PLSDirectoryEdit->setText(QStringLiteral("/новый"));
    Form2->List2 = {"/b.pls"};
    Form2->CancelButton->click();
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form1->WordsAround, 3);
    QCOMPARE(Form1->gridColor(), grid);
    // Cancel leaves the spin box and colour as edited, but the main window keeps its old count and
    // grid colour. The PLS folder and list go back to their values from before opening.
    QCOMPARE(Form2->SpinEdit1->value(), 1);          // kept in the control
    QCOMPARE(Form2->color(), QColor(Qt::red));
    QCOMPARE(Form2->PLSDirectoryEdit->text(), QStringLiteral("/старый"));
    QCOMPARE(Form2->List2, verbonik::Lines{"/a.pls"});
}

void SettingsTest::resetRestoresTheDefaultsInTheDialog()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->SettingsMenuItem->trigger();
    Form2->SpinEdit1->setValue(2);
    Form2->OpenFileCheckBox->setChecked(false);
    Form2->setColor(Qt::green);
    // Reset puts the defaults into the controls but keeps the dialog open.
    Form2->ResetButton->click();
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->SpinEdit1->value(), 3);
    QVERIFY(Form2->OpenFileCheckBox->isChecked());
    QCOMPARE(Form2->color(), QColor(Qt::white));
    QCOMPARE(Form1->WordsAround, 3);  // nothing applied before OK
}

void SettingsTest::corruptedFileGivesDefaultsAndIsKept()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    {
        // The settings file is cut off in the middle of an attribute value, so it cannot be
        // parsed. The name .tst_settings is the settings path this test program uses, as checked
        // below.
        QFile broken(QDir(home.path()).filePath(QStringLiteral(".tst_settings")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<settings><window name=\"Form2\"><property name=\"LabeledEdit1.Text\" value=\"x");
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        QCOMPARE(settingsFilePath(), QDir(home.path()).filePath(QStringLiteral(".tst_settings")));
        Form1->show();
        QCOMPARE(Form2->LabeledEdit1->text(), QStringLiteral("Homographs.hmg"));
        QVERIFY(Form1->isVisible());
        const QString path = settingsFilePath();
        // The path appears twice through %1, once for the damaged file and once for its .bak copy.
        QCOMPARE(settingsNotices(program),
                 QStringList{QStringLiteral("Файл настроек \"%1\" повреждён и не прочитан; он сохранён как \"%1.bak\". "
                                            "Используются настройки по умолчанию.").arg(path)});
        closeProgram(program);
        // The backup keeps the damaged bytes as they were, ending in the cut-off value. A new
        // settings file exists beside it after the exit.
        QFile kept(settingsFilePath() + QStringLiteral(".bak"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().endsWith("value=\"x"));
        QVERIFY(QFile::exists(settingsFilePath()));
    }
    // Told once: the next start reads the file written at exit.
    ProgramUnderTest again(home.path(), programFolder.path());
    Form1->show();
    // The second start reads the file written at the first exit without complaint, so the notice
    // is not repeated.
    QVERIFY(settingsNotices(again).isEmpty());
}

// Another instance exits while this one runs: at this one's exit, what it did not change
// keeps what the other wrote.
void SettingsTest::anotherInstancesChangeOutlivesThisOnesExit()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    putTwoLists(programFolder);
    {
        // This run only creates the settings file, so that the next run and the store below start
        // from an existing file.
        ProgramUnderTest first(home.path(), programFolder.path());
        Form1->show();
        closeProgram(first);
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        const std::string file = QFile::encodeName(settingsFilePath()).toStdString();
        // This store plays the other instance: it loads the current file, changes two keys, and
        // saves while this program still runs.
        verbonik::SettingsStore other = verbonik::SettingsStore::load(file);
        other.set("Form1", "AutoNextMenuItem.Checked", "1");
        other.set("Form4", "RegExpPatternEdit.Text", "\\b$$\\b");
        other.save(file);

        // This run changes only the list name. At its exit the two keys written by the other
        // instance must survive rather than being overwritten with the values this run read at
        // start.
        Form2->LabeledEdit1->setText(QStringLiteral("Другой.hmg"));
        closeProgram(program);
    }
    ProgramUnderTest again(home.path(), programFolder.path());
    Form1->show();
    QCOMPARE(Form2->LabeledEdit1->text(), QStringLiteral("Другой.hmg"));
    QVERIFY(Form1->AutoNextMenuItem->isChecked());
    QCOMPARE(Form4->RegExpPatternEdit->text(), QStringLiteral("\\b$$\\b"));
}

// Every change is written when it is made: a run whose windows are never closed, as a killed
// one's are not, leaves them all for the next start.
void SettingsTest::aRunEndedWithoutClosingLosesNoSetting()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    putTwoLists(programFolder);
    QString book;
    {
        // This block ends without closeProgram, so the windows are never closed. Everything
        // checked after the restart must already have been written when it was changed.
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        book = program.writeFile(QStringLiteral("книга.txt"), "Старый замок.");
        Form1->OpenFile(book);
        Form1->SettingsMenuItem->trigger();
        Form2->LabeledEdit1->setText(QStringLiteral("Другой.hmg"));
        Form2->OpenFileCheckBox->setChecked(false);
        Form2->OKButton->click();
        Form1->AutoNextMenuItem->setChecked(true);
        Form1->AutoloadIndexMenuItem->setChecked(true);
        Form1->PatternMenuItem->trigger();
        Form4->RegExpPatternEdit->setText(QStringLiteral("\\b$$\\b"));
        Form4->SaveButton->click();
    }
    ProgramUnderTest again(home.path(), programFolder.path());
    Form1->show();
    QCOMPARE(Form2->LabeledEdit1->text(), QStringLiteral("Другой.hmg"));
    QVERIFY(!Form2->OpenFileCheckBox->isChecked());
    QVERIFY(Form1->AutoNextMenuItem->isChecked());
    QVERIFY(Form1->AutoloadIndexMenuItem->isChecked());
    QCOMPARE(Form4->RegExpPatternEdit->text(), QStringLiteral("\\b$$\\b"));
    // The recent files list holds the book's path in the file system's 8-bit encoding, the same
    // form recentFilesIn compares.
    QCOMPARE(Form1->recentFiles().paths(), (verbonik::Lines{QFile::encodeName(book).toStdString()}));
}

// The program itself, killed after it opened a book: the book is in the recent files of the
// settings file it leaves.
void SettingsTest::aKilledProgramKeepsItsRecentFile()
{
    QTemporaryDir home;
    const QString book = writeBook(home, QStringLiteral("книга.txt"));
    const std::unique_ptr<QProcess> program = startProgram(home, book);
    const verbonik::Lines recent{QFile::encodeName(book).toStdString()};
    // Polls for up to 30 seconds until the child's settings file lists the book. The result is
    // kept rather than checked at once, so the child is killed even when the wait times out.
    const bool kept = QTest::qWaitFor([&] { return recentFilesIn(home) == recent; }, 30000);
    // kill ends the child without letting it run any exit code, which the CrashExit check
    // confirms. The recent file must therefore already be on disk.
    program->kill();
    program->waitForFinished();
    // On failure, the child's standard error is printed to show why the book never appeared.
    QVERIFY2(kept, qPrintable(QString::fromUtf8(program->readAllStandardError())));
    QCOMPARE(program->exitStatus(), QProcess::CrashExit);
    QCOMPARE(recentFilesIn(home), recent);
}

// Two instances of the program ended at once, as a logout ends them: each one's book stays in
// the recent files.
void SettingsTest::twoProgramsEndedAtOnceKeepBothRecentFiles()
{
    QTemporaryDir home;
    const QString first = writeBook(home, QStringLiteral("первая.txt"));
    const QString second = writeBook(home, QStringLiteral("вторая.txt"));
    const std::unique_ptr<QProcess> one = startProgram(home, first);
    // The second program starts only after the first has saved its book, so the expected order is
    // certain.
    QVERIFY(QTest::qWaitFor([&] { return recentFilesIn(home).size() == 1; }, 30000));
    const std::unique_ptr<QProcess> other = startProgram(home, second);
    // The newer book comes first. Both must appear, so the second program's save has to merge the
    // first one's entry rather than replace it.
    const verbonik::Lines both{QFile::encodeName(second).toStdString(), QFile::encodeName(first).toStdString()};
    const bool merged = QTest::qWaitFor([&] { return recentFilesIn(home) == both; }, 30000);
    // terminate asks both programs to end at nearly the same moment. The NormalExit checks require
    // each to handle the request and exit cleanly.
    one->terminate();
    other->terminate();
    for (QProcess* program : {one.get(), other.get()})
        QVERIFY2(program->waitForFinished(30000), qPrintable(QString::fromUtf8(program->readAllStandardError())));
    QVERIFY(merged);
    QCOMPARE(one->exitStatus(), QProcess::NormalExit);
    QCOMPARE(other->exitStatus(), QProcess::NormalExit);
    QCOMPARE(recentFilesIn(home), both);
}

void SettingsTest::shippedListsAreOfferedBesideTheUsersOwn()
{
    ProgramUnderTest program;
    // The installation folder gets a one-line Homographs.hmg and a two-line Поэзия.hmg. The
    // snapshot taken next proves later that the program writes nothing there.
    program.writeShippedFile(QStringLiteral("Homographs.hmg"), "\xEF\xBB\xBFзамок=зАмок,замОк\n");
    program.writeShippedFile(QStringLiteral("Поэзия.hmg"), "\xEF\xBB\xBFмука=мУка,мукА\nпили=пИли,пилИ\n");
    const QStringList shippedBefore = QDir(program.shippedFolder()).entryList(QDir::Files);
    Form1->show();
    // The user's own copy of a name wins over the shipped one.
    QVERIFY(Form1->HomographLines.size() > 100);

    Form1->SettingsMenuItem->trigger();
    QStringList offered;
    for (int row = 0; row < Form2->FileListBox1->count(); ++row)
        offered << Form2->FileListBox1->item(row)->text();
    // The shared name appears once, beside the list that exists only in the installation.
    QCOMPARE(offered, (QStringList{"Homographs.hmg", "Поэзия.hmg"}));
    const QRect cell = Form2->FileListBox1->visualItemRect(listItem(QStringLiteral("Поэзия.hmg")));
    QTest::mouseClick(Form2->FileListBox1->viewport(), Qt::LeftButton, {}, cell.center());
    Form2->OKButton->click();

    // The next text opened loads the chosen list from the installation.
    Form1->OpenFile(program.writeFile(QStringLiteral("текст.txt"), "Мука.\n"));
    // The loaded lines are exactly the two written for Поэзия.hmg, so the list was read from the
    // installation folder.
    QCOMPARE(Form1->HomographLines, (verbonik::Lines{"мука=мУка,мукА", "пили=пИли,пилИ"}));
    closeProgram(program);
    // The installation folder has the same files after exit as before start.
    QCOMPARE(QDir(program.shippedFolder()).entryList(QDir::Files), shippedBefore);
}

// QTEST_MAIN builds the application object the forms need and runs every slot of SettingsTest.
QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
