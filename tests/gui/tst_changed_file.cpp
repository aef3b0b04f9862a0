// Two windows on one book: a file another program (another instance) changed is never written
// over without a question, and is offered for reading again when the window is activated; a
// recovery copy is taken by one instance only, and a damaged one never comes back as an empty
// text.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "document/RecoveryStore.h"
#include "safety/RecoveryKeeper.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Utf8Entry = QStringLiteral("Текстовые файлы (UTF8) (*.txt)");
const QString Overwrite = QStringLiteral("Перезаписать");
const QString SaveAs = QStringLiteral("Сохранить как…");
const QString Cancel = QStringLiteral("Отмена");

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Another program (the other window's "Сохранить") writes the book.
void writeFromOutside(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void typeIntoView(const QString& text)
{
    Form1->ViewText->moveCursor(QTextCursor::End);
    Form1->ViewText->insertPlainText(text);
}

// The window comes back to the front.
void activate()
{
    QApplication::setActiveWindow(Form1);
    QEvent change(QEvent::ActivationChange);
    QCoreApplication::sendEvent(Form1, &change);
    QCoreApplication::processEvents();
}

void withShippedList(const QTemporaryDir& programFolder)
{
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"),
                programFolder.filePath(QStringLiteral("Homographs.hmg")));
}

// A run that left a recovery copy of an edited book, ended without closing its window.
QString leaveRecoveryCopy(const QTemporaryDir& home, const QTemporaryDir& programFolder)
{
    ProgramUnderTest program(home.path(), programFolder.path());
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("book.txt"), "Старый замок.");
    Form1->OpenFile(book);
    typeIntoView(QStringLiteral(" Правка."));
    Form1->Table1.append({std::nullopt, "замок", "0", "старый замок", 1});
    Form1->recoveryKeeper().writeNow();
    return book;
}

} // namespace

class ChangedFileTest : public QObject {
    Q_OBJECT

private slots:
    void saveOverAChangedFileAsks_data();
    void saveOverAChangedFileAsks();
    void theSameBytesWrittenAgainAreNoChange();
    void aChangedFileIsOfferedForReloadOnActivation();
    void aRecoveryCopyIsTakenByOneInstanceOnly();
    void aDamagedRecoveryCopyIsToldNeverAnEmptyText();
};

void ChangedFileTest::saveOverAChangedFileAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("overwrite") << Overwrite;
    QTest::newRow("save as") << SaveAs;
    QTest::newRow("cancel") << Cancel;
}

// A and B open book.txt; A saves, then B saves: B is asked before A's text goes.
void ChangedFileTest::saveOverAChangedFileAsks()
{
    QFETCH(QString, answer);
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("book.txt"), "Старый замок.");
    Form1->OpenFile(book);
    program.prompts.answers.enqueue(QStringList{book, Utf8Entry});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("choice")), QStringList());  // nothing changed yet
    typeIntoView(QStringLiteral(" Правка B."));
    writeFromOutside(book, "Старый замок. Правка A.");

    const QString other = QDir(program.currentFolder()).filePath(QStringLiteral("other.txt"));
    program.prompts.answers.enqueue(answer);
    if (answer == SaveAs)
        program.prompts.answers.enqueue(QStringList{other, Utf8Entry});
    Form1->SaveFileMenuItem->trigger();
    QCOMPARE(program.prompts.texts(QStringLiteral("choice")),
             QStringList{QStringLiteral("Файл ") + book + QStringLiteral(" изменён другой программой. Перезаписать?")});
    for (const ScriptedPrompts::Shown& shown : program.prompts.shown)
        if (shown.kind == QLatin1String("choice"))
            QCOMPARE(shown.filter, QStringLiteral("Перезаписать|Сохранить как…|Отмена"));
    QVERIFY(program.prompts.answers.isEmpty());
    QCOMPARE(bytesOf(book), answer == Overwrite ? QByteArray("Старый замок. Правка B.") : QByteArray("Старый замок. Правка A."));
    QCOMPARE(bytesOf(other), answer == SaveAs ? QByteArray("Старый замок. Правка B.") : QByteArray("<missing>"));
    QCOMPARE(Form1->textUnsaved(), answer == Cancel);

    // Once written (or written elsewhere), the next save asks nothing.
    if (answer != Cancel) {
        typeIntoView(QStringLiteral("!"));
        Form1->SaveFileMenuItem->trigger();
        QCOMPARE(program.prompts.texts(QStringLiteral("choice")).size(), 1);
    }
}

void ChangedFileTest::theSameBytesWrittenAgainAreNoChange()
{
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("book.txt"), "Старый замок.");
    Form1->OpenFile(book);
    program.prompts.answers.enqueue(QStringList{book, Utf8Entry});
    Form1->SaveAsFileMenuItem->trigger();
    // Replaced by a new file with the same bytes, as an editor saving unchanged text does.
    QFile::remove(book);
    writeFromOutside(book, "Старый замок.");
    typeIntoView(QStringLiteral(" Правка."));
    Form1->SaveFileMenuItem->trigger();
    QVERIFY(program.prompts.texts(QStringLiteral("choice")).isEmpty());
    QCOMPARE(bytesOf(book), QByteArray("Старый замок. Правка."));
    activate();
    QVERIFY(program.prompts.texts(QStringLiteral("question")).isEmpty());
}

void ChangedFileTest::aChangedFileIsOfferedForReloadOnActivation()
{
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("book.txt"), "Старый замок.");
    Form1->OpenFile(book);
    activate();
    QVERIFY(program.prompts.texts(QStringLiteral("question")).isEmpty());

    // Unchanged in the window: a plain offer; "Да" reads the new text.
    writeFromOutside(book, "Новый замок.");
    program.prompts.answers.enqueue(true);
    activate();
    const QString asked = QStringLiteral("Файл ") + book + QStringLiteral(" изменён другой программой. Загрузить его заново?");
    QCOMPARE(program.prompts.texts(QStringLiteral("question")), QStringList{asked});
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Новый замок."));
    QVERIFY(!Form1->textUnsaved());

    // Edited in the window: the offer says the edits would go; "Нет" keeps them, and the same
    // change is not offered again.
    typeIntoView(QStringLiteral(" Правка."));
    writeFromOutside(book, "Третий замок.");
    program.prompts.answers.enqueue(false);
    activate();
    activate();
    const QStringList questions = program.prompts.texts(QStringLiteral("question"));
    QCOMPARE(questions.size(), 2);
    QCOMPARE(questions.last(), asked + QStringLiteral("\n\nИзменения текста, сделанные в этом окне, будут потеряны."));
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Новый замок. Правка."));
    QVERIFY(Form1->textUnsaved());

    // A further change is offered again; "Да" lets the edits go.
    writeFromOutside(book, "Четвёртый замок.");
    program.prompts.answers.enqueue(true);
    activate();
    QCOMPARE(program.prompts.texts(QStringLiteral("question")).size(), 3);
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Четвёртый замок."));
    QVERIFY(!Form1->textUnsaved());
    QVERIFY(program.prompts.answers.isEmpty());
}

// Two instances start on one recovery copy: while one holds it (its question is up), the
// other neither asks nor restores; once restored and removed, nobody finds it.
void ChangedFileTest::aRecoveryCopyIsTakenByOneInstanceOnly()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    withShippedList(programFolder);
    leaveRecoveryCopy(home, programFolder);

    // The other instance: a process that takes the copy and holds it until told to let go.
    qputenv("HOME", home.path().toLocal8Bit());
    const std::filesystem::path root = verbonik::recoveryRoot();
    int taken[2];
    int letGo[2];
    QVERIFY(::pipe(taken) == 0 && ::pipe(letGo) == 0);
    const pid_t other = ::fork();
    if (other == 0) {
        std::optional<verbonik::ClaimedRecovery> claimed;
        for (const verbonik::LeftRecovery& left : verbonik::findLeftRecoveries(root))
            if ((claimed = verbonik::ClaimedRecovery::claim(root, left)))
                break;
        const char byte = claimed ? '1' : '0';
        (void)!::write(taken[1], &byte, 1);
        char answer = 0;
        (void)!::read(letGo[0], &answer, 1);
        if (claimed && answer == 'r')
            claimed->remove();
        ::_exit(0);
    }
    char byte = 0;
    QCOMPARE(::read(taken[0], &byte, 1), ssize_t{1});
    QCOMPARE(byte, '1');
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        QCoreApplication::processEvents();
        QVERIFY(program.prompts.texts(QStringLiteral("question")).isEmpty());
        QCOMPARE(Form1->ViewText->toPlainText(), QString());
        QVERIFY(!Form1->SaveFileMenuItem->isEnabled());
        Form1->recoveryKeeper().discard();
    }
    // The other instance restored it and removed it.
    (void)!::write(letGo[1], "r", 1);
    int status = 0;
    ::waitpid(other, &status, 0);
    ProgramUnderTest program(home.path(), programFolder.path());
    Form1->show();
    QCoreApplication::processEvents();
    QVERIFY(program.prompts.texts(QStringLiteral("question")).isEmpty());
}

void ChangedFileTest::aDamagedRecoveryCopyIsToldNeverAnEmptyText()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    withShippedList(programFolder);
    leaveRecoveryCopy(home, programFolder);
    qputenv("HOME", home.path().toLocal8Bit());
    const std::vector<verbonik::LeftRecovery> left = verbonik::findLeftRecoveries(verbonik::recoveryRoot());
    QCOMPARE(left.size(), std::size_t{1});
    QVERIFY(QFile::remove(QFile::decodeName(QByteArray::fromStdString((left[0].folder / "text.txt").string()))));

    ProgramUnderTest program(home.path(), programFolder.path());
    program.prompts.answers.enqueue(true);
    Form1->show();
    QCoreApplication::processEvents();
    QCOMPARE(program.prompts.texts(QStringLiteral("question")).size(), 1);
    QCOMPARE(program.prompts.texts(QStringLiteral("notice")).filter(QStringLiteral("Копия для восстановления повреждена")),
             QStringList{QStringLiteral("Копия для восстановления повреждена:\nтекст: файла нет\n\n"
                                        "Восстановлено то, что удалось прочитать.")});
    // The table came back; the text did not, and nothing can be saved over the book.
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{1});
    QCOMPARE(Form1->ViewText->toPlainText(), QString());
    QVERIFY(!Form1->SaveFileMenuItem->isEnabled());
    QVERIFY(Form1->DocumentPath.isEmpty());
}

QTEST_MAIN(ChangedFileTest)
#include "tst_changed_file.moc"
