// Unsaved work is never lost without the user's word: the question before an action discards
// it, failed opens and loads that leave everything as it was, lossy saves, crash recovery.
#include "app/Forms.h"
#include "safety/RecoveryKeeper.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "review/FoundListFile.h"
#include "document/RecoveryStore.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Checks that the main window never drops unsaved text or an unsaved found-homograph table without
// asking, and that a run which ends without closing leaves a copy the next run can offer back.
// Each test builds a ProgramUnderTest, drives the global Form1 through menu actions and direct
// calls, and scripts every dialog through program.prompts: answers are queued in the order the
// dialogs appear, and the shown prompts are read back by kind ("choice", "question", "error",
// "notice"). The recovery tests run ProgramUnderTest several times over one home folder and one
// program folder. A copy is written with recoveryKeeper().writeNow() in one run, and the next
// showAndSettle() decides whether it is offered.
const QString Utf8Entry = QStringLiteral("Текстовые файлы (UTF8) (*.txt)");
const QString AnsiEntry = QStringLiteral("Текстовые файлы (ANSI) (*.txt)");
// The three answers to the save-changes choice; the choice's filter lists them joined by "|" in
// this same order, and a test answers by enqueuing one of them.
const QString Save = QStringLiteral("Сохранить");
const QString DontSave = QStringLiteral("Не сохранять");
const QString Cancel = QStringLiteral("Отмена");
// Exact choice texts for a text-only change and a table-only change; closing with both changed
// puts both first lines before the shared question.
const QString TextChanged = QStringLiteral("Текст изменён.\nСохранить изменения?");
const QString TableChanged = QStringLiteral("Список найденных омографов изменён.\nСохранить изменения?");

// The sentinel for a file that cannot be opened makes a comparison with expected content fail,
// where an empty result could match an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Records built here load back with no check, so a later setCheck is the only tick they carry; "0"
// and 1 fill the remaining fields the same way in every test.
verbonik::FoundRecord record(const char* omograph, const char* phrase)
{
    return {std::nullopt, omograph, "0", phrase, 1};
}

// A found list on disk with two records.
QString savedFoundList(const ProgramUnderTest& program, const QString& name)
{
    // The list is written through saveFoundList rather than the window, so the file exists without
    // any window state marking it saved or unsaved; encodeName turns the path into the bytes the
    // std::string API expects.
    const QString path = QDir(program.currentFolder()).filePath(name);
    verbonik::saveFoundList(QFile::encodeName(path).toStdString(),
                            {record("замок", "старый замок"), record("мука", "мука и мука")});
    return path;
}

void withShippedList(const QTemporaryDir& programFolder)
{
    // Recovery tests hand this program folder to ProgramUnderTest; the result of the copy is not
    // checked, so a missing data file shows up only later.
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), programFolder.filePath(QStringLiteral("Homographs.hmg")));
}

// The window shown, and what it asks once it stands on the screen asked.
void showAndSettle()
{
    // A single processEvents pass runs whatever the window queued on being shown, such as the
    // recovery offer, before the test reads the prompts.
    Form1->show();
    QCoreApplication::processEvents();
}

void typeIntoView(const QString& text)
{
    // The cursor goes to the end so the text is appended; insertPlainText goes through the editor,
    // so the insertion counts as an edit and can be undone.
    Form1->ViewText->moveCursor(QTextCursor::End);
    Form1->ViewText->insertPlainText(text);
}

} // namespace

// Qt test object: each private slot is one test, and a slot ending in _data feeds rows to the slot
// of the same name.
class UnsavedWorkTest : public QObject {
    Q_OBJECT

private slots:
    void discardingActionsAskFirst_data();
    void discardingActionsAskFirst();
    void cancelledSaveCancelsTheAction();
    void closingNamesBothAndSavesBoth();
    void editUndoneOrSavedIsNotAskedAbout();
    void failedOpensLeaveTheDocumentAsItWas_data();
    void failedOpensLeaveTheDocumentAsItWas();
    void failedLoadsLeaveTheTableAsItWas();
    void lossySaveIsAskedAbout();
    void recoveryAfterAKilledRunRestoresTheWork();
    void copiesAfterTableChangesHoldTheLatestText();
    void declinedRecoveryIsNotOfferedAgain();
    void savedWorkLeavesNoRecoveryCopy();
    void aStrangeCopyNeitherHangsNorIsOffered();
    void recoveryCopiesAreTheUsersAlone();
};

// Five actions times four rows make twenty cases; only "cancel" stops the action (goesOn false)
// and only "save" writes files (saved true).
void UnsavedWorkTest::discardingActionsAskFirst_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    // "load list" and "import" replace only the table, "open" and "delete all" only the text, and
    // "close" discards both, which decides what each row changes and what it expects to be asked.
    for (const char* action : {"open", "delete all", "load list", "import", "close"}) {
        QTest::addRow("%s, nothing unsaved", action) << action << false << QString() << true << false;
        QTest::addRow("%s, save", action) << action << true << Save << true << true;
        QTest::addRow("%s, don't save", action) << action << true << DontSave << true << false;
        QTest::addRow("%s, cancel", action) << action << true << Cancel << false << false;
    }
}

// Every row starts from a saved text and a saved table, optionally changes one or both, scripts
// the answers, runs the action and then checks what was asked, what was written and what the
// window now shows.
void UnsavedWorkTest::discardingActionsAskFirst()
{
    QFETCH(QString, action);
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);

    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
    // Both the opened book and the loaded list start out saved, so only the edits below make
    // anything unsaved.
    Form1->HomographLoad(savedFoundList(program, QStringLiteral("found.omo")));
    // The text page is put in front so the typing below lands in the view that holds the document.
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    const bool aboutTable = action == QLatin1String("load list") || action == QLatin1String("import");
    // For "close" both the tick and the typed text are applied, so its question must name both.
    if (changed) {
        if (aboutTable || action == QLatin1String("close"))
            Form1->Table1.setCheck(0, true);
        if (!aboutTable)
            typeIntoView(QStringLiteral(" Правка."));
    }
    // Captured after the edit and before the action, to check later that a cancelled action left
    // the view unchanged.
    const QString edited = Form1->ViewText->toPlainText();
    const QString textFile = QDir(program.currentFolder()).filePath(QStringLiteral("saved.txt"));
    const QString listFile = QDir(program.currentFolder()).filePath(QStringLiteral("saved.omo"));
    // The choice is asked before any save dialog, so its answer goes first in the queue.
    if (!answer.isEmpty())
        program.prompts.answers.enqueue(answer);
    // On "Сохранить" the text's save-as dialog takes a path and a filter entry and comes before
    // the list's dialog; "close" needs both, in that order.
    if (answer == Save) {
        if (!aboutTable)
            program.prompts.answers.enqueue(QStringList{textFile, Utf8Entry});
        if (aboutTable || action == QLatin1String("close"))
            program.prompts.answers.enqueue(listFile);
    }
    // Prompts raised while the row was set up are dropped, so only those caused by the action are
    // counted.
    program.prompts.shown.clear();

    const QString otherBook = program.writeFile(QStringLiteral("other.txt"), "Другая книга.");
    const QString import = program.writeFile(QStringLiteral("import.txt"), "замок=на старый замок\n");
    if (action == QLatin1String("open")) {
        Form1->OpenFile(otherBook);
    } else if (action == QLatin1String("delete all")) {
        if (!changed)
            program.prompts.answers.enqueue(true);  // "Удалить?"
        Form1->ActionDeleteAll->trigger();
    } else if (action == QLatin1String("load list")) {
        Form1->HomographLoad(savedFoundList(program, QStringLiteral("other.omo")));
    } else if (action == QLatin1String("import")) {
        Form1->OmographImport(import);
    } else {
        // With nothing unsaved, closing asks only "Завершить работу?"; a true answer lets the
        // window close.
        if (!changed)
            program.prompts.answers.enqueue(true);  // "Завершить работу?"
        Form1->close();
    }

    // The question, when there is one, names what is unsaved and offers the three answers.
    const QStringList choices = program.prompts.texts("choice");
    if (changed) {
        const QString expected = aboutTable ? TableChanged
                                 : action == QLatin1String("close")
                                     ? QStringLiteral("Текст изменён.\nСписок найденных омографов изменён.\nСохранить изменения?")
                                     : TextChanged;
        QCOMPARE(choices, QStringList{expected});
        QCOMPARE(program.prompts.shown.first().filter, QStringLiteral("Сохранить|Не сохранять|Отмена"));
    } else {
        QVERIFY(choices.isEmpty());
    }
    // The Part's own question stands only when nothing is unsaved.
    const QStringList questions = program.prompts.texts("question");
    if (action == QLatin1String("delete all"))
        QCOMPARE(questions, changed ? QStringList() : QStringList{QStringLiteral("Удалить?")});
    if (action == QLatin1String("close"))
        QCOMPARE(questions, changed ? QStringList() : QStringList{QStringLiteral("Завершить работу?")});
    // An empty queue means every scripted answer was asked for; a dialog that never appeared would
    // leave its answer behind.
    QVERIFY(program.prompts.answers.isEmpty());

    // A saved table is checked by the tick on its first record surviving the write and the reload.
    if (saved) {
        if (!aboutTable)
            QCOMPARE(QString::fromUtf8(bytesOf(textFile)), edited);
        if (aboutTable || action == QLatin1String("close"))
            QCOMPARE(verbonik::loadFoundList(QFile::encodeName(listFile).toStdString()).front().check,
                     std::optional<bool>(true));
    } else {
        // The row that keeps nothing and the cancelled row must not create either file, just as
        // the row with nothing unsaved must not.
        QVERIFY(!QFile::exists(textFile) && !QFile::exists(listFile));
    }

    // The outcome of each action: "import" replaces the two loaded records with the one line of
    // import.txt, and the window stays visible after "close" only when it was cancelled.
    if (action == QLatin1String("open"))
        QCOMPARE(Form1->ViewText->toPlainText(), goesOn ? QStringLiteral("Другая книга.") : edited);
    else if (action == QLatin1String("delete all"))
        QCOMPARE(Form1->ViewText->toPlainText(), goesOn ? QString() : edited);
    else if (action == QLatin1String("load list"))
        QCOMPARE(Form1->Table1.record(0).check, goesOn ? std::nullopt : std::optional<bool>(true));
    else if (action == QLatin1String("import"))
        QCOMPARE(Form1->Table1.recordCount(), goesOn ? std::size_t{1} : std::size_t{2});
    else
        QCOMPARE(Form1->isVisible(), !goesOn);
}

// Choosing "Сохранить" and then cancelling the file dialog must cancel the open as well, keeping
// the edited text in the view.
void UnsavedWorkTest::cancelledSaveCancelsTheAction()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
    typeIntoView(QStringLiteral(" Правка."));
    program.prompts.answers.enqueue(Save);
    program.prompts.answers.enqueue(QString());  // the save dialog is cancelled
    Form1->OpenFile(program.writeFile(QStringLiteral("other.txt"), "Другая книга."));
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Старый замок. Правка."));
    QVERIFY(program.prompts.answers.isEmpty());
}

// The first save-as binds the text to saved.txt, so after "Сохранить" on close only the list's
// dialog needs an answer.
void UnsavedWorkTest::closingNamesBothAndSavesBoth()
{
    // "Сохранить" after a first "Сохранить как..." writes to the same file without asking.
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
    const QString textFile = QDir(program.currentFolder()).filePath(QStringLiteral("saved.txt"));
    program.prompts.answers.enqueue(QStringList{textFile, Utf8Entry});
    Form1->SaveAsFileMenuItem->trigger();
    typeIntoView(QStringLiteral(" Правка."));
    Form1->Table1.append(record("замок", "старый замок"));
    const QString listFile = QDir(program.currentFolder()).filePath(QStringLiteral("found.omo"));
    program.prompts.answers.enqueue(Save);
    program.prompts.answers.enqueue(listFile);
    Form1->close();
    QVERIFY(!Form1->isVisible());
    // Raw bytes are compared: the UTF-8 entry chosen at save-as is kept for the later save.
    QCOMPARE(bytesOf(textFile), QByteArray("Старый замок. Правка."));
    QCOMPARE(verbonik::loadFoundList(QFile::encodeName(listFile).toStdString()).size(), std::size_t{1});
    QVERIFY(program.prompts.answers.isEmpty());
}

void UnsavedWorkTest::editUndoneOrSavedIsNotAskedAbout()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
    // Page switches move the text between the view and the document without changing it.
    Form1->ShowHomographsMenuItem->trigger();
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    typeIntoView(QStringLiteral("!"));
    // Undo takes the text back to its saved content, so "delete all" must see nothing unsaved and
    // ask only its confirmation.
    Form1->ViewText->undo();
    program.prompts.answers.enqueue(true);
    Form1->ActionDeleteAll->trigger();
    QCOMPARE(program.prompts.texts("question"), QStringList{QStringLiteral("Удалить?")});
    QVERIFY(program.prompts.texts("choice").isEmpty());

    // A table fresh from a search is no work to lose: the search makes it again; a tick is.
    Form1->OpenFile(program.writeFile(QStringLiteral("book2.txt"), "Старый замок и мука."));
    // A table just filled by a search counts as neither unsaved text nor unsaved table.
    Form1->SearchAllMenuItemClick();
    QVERIFY(Form1->Table1.recordCount() > 0);
    QVERIFY(!Form1->tableUnsaved());
    QVERIFY(!Form1->textUnsaved());
    // Closing asks only "Завершить работу?".
    program.prompts.answers.enqueue(false);
    QVERIFY(!Form1->close());
    QCOMPARE(program.prompts.texts("question").last(), QStringLiteral("Завершить работу?"));
    QVERIFY(program.prompts.texts("choice").isEmpty());
    // A single tick is enough to make the table unsaved, while the text stays saved.
    Form1->Table1.setCheck(0, true);
    QVERIFY(Form1->tableUnsaved());
    QVERIFY(!Form1->textUnsaved());
}

// The kind column gives the prompt kind expected for each failure: a notice for a file whose
// content cannot be opened, an error for a path that is missing or is not a regular file.
void UnsavedWorkTest::failedOpensLeaveTheDocumentAsItWas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    // The length is passed explicitly because the bytes contain zeros, at which the plain const
    // char* constructor would stop.
    QTest::newRow("a picture named .fb2") << "photo.fb2" << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\xFF\xD9", 16)
                                          << "notice";
    QTest::newRow("missing") << "нет.txt" << QByteArray() << "error";
    QTest::newRow("a folder") << "папка.txt" << QByteArray() << "error";
    QTest::newRow("a FIFO") << "канал.txt" << QByteArray() << "error";
}

// A saved state with several values that can be observed is set up first; the failed open must
// leave every one of them as it was.
void UnsavedWorkTest::failedOpensLeaveTheDocumentAsItWas()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("book.txt"), "Старый замок.");
    Form1->OpenFile(book);
    const QString textFile = QDir(program.currentFolder()).filePath(QStringLiteral("saved.txt"));
    program.prompts.answers.enqueue(QStringList{textFile, Utf8Entry});
    // The save-as gives the document a path different from the one it was opened from, so
    // reverting to the open path would be caught.
    Form1->SaveAsFileMenuItem->trigger();
    const QString status = Form1->status();
    const QString caption = Form1->EncodingMenuItem->text();
    const QString foundListName = Form1->FoundListFileName;
    // A marker value: a failed open that reset this setting would show up in the comparison below.
    Form1->MaxCount = 5;

    // The "missing" row creates nothing at this path; the other rows make a file with the given
    // bytes, a folder or a FIFO.
    QString path = QDir(program.currentFolder()).filePath(name);
    if (name.startsWith(QStringLiteral("photo")))
        path = program.writeFile(name, bytes);
    else if (name.startsWith(QStringLiteral("папка")))
        QDir(program.currentFolder()).mkdir(name);
    else if (name.startsWith(QStringLiteral("канал")))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    program.prompts.shown.clear();
    program.prompts.answers.enqueue(path);
    Form1->OpenFileMenuItem->trigger();

    // Exactly one prompt of the expected kind, so the failure is neither silent nor reported
    // twice.
    QCOMPARE(program.prompts.texts(kind).size(), 1);
    if (name.startsWith(QStringLiteral("папка")) || name.startsWith(QStringLiteral("канал")))
        QVERIFY(program.prompts.texts(kind).first().endsWith(QStringLiteral("не является обычным файлом.")));
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Старый замок."));
    QCOMPARE(Form1->FileText, std::string("Старый замок."));
    QCOMPARE(Form1->DocumentPath, textFile);  // the document is the file it was saved as
    QCOMPARE(Form1->EncodingMenuItem->text(), caption);
    QCOMPARE(Form1->FoundListFileName, foundListName);
    QCOMPARE(Form1->MaxCount, 5);
    QVERIFY(Form1->SaveFileMenuItem->isEnabled());
    QCOMPARE(Form1->status(), status);
    // No busy cursor may be left in place once the failed open returns.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!Form1->textUnsaved());
}

// A failed load or import must leave both the table and its unsaved state as they were.
void UnsavedWorkTest::failedLoadsLeaveTheTableAsItWas()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->HomographLoad(savedFoundList(program, QStringLiteral("found.omo")));
    Form1->Table1.setCheck(1, true);
    // The file is picked before the choice is asked, so its path is queued ahead of "Не
    // сохранять". That answer lets the load go on, and the load then fails on this file.
    program.prompts.answers.enqueue(program.writeFile(QStringLiteral("broken.omo"), "x\x9c not a stream"));
    program.prompts.answers.enqueue(DontSave);
    Form1->HomographLoadMenuItem->trigger();
    QCOMPARE(program.prompts.texts("error").size(), 1);
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{2});
    QCOMPARE(Form1->Table1.record(1).check, std::optional<bool>(true));
    // Still unsaved: the failed load changed nothing the user had.
    QVERIFY(Form1->tableUnsaved());

    program.prompts.answers.enqueue(DontSave);
    // Importing a file that does not exist is reported as a notice whose text begins with "ERROR:
    // ", and the table keeps both records and the tick.
    Form1->OmographImport(QDir(program.currentFolder()).filePath(QStringLiteral("нет.txt")));
    QCOMPARE(program.prompts.texts("notice").size(), 1);
    QVERIFY(program.prompts.texts("notice").first().startsWith(QStringLiteral("ERROR: ")));
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{2});
    QCOMPARE(Form1->Table1.record(1).check, std::optional<bool>(true));
}

void UnsavedWorkTest::lossySaveIsAskedAbout()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Кофе\ncaf\xC3\xA9 и caf\xC3\xA9, за\xCC\x81мок"));
    const QString path = QDir(program.currentFolder()).filePath(QStringLiteral("ansi.txt"));

    program.prompts.answers.enqueue(QStringList{path, AnsiEntry});
    program.prompts.answers.enqueue(Cancel);
    Form1->SaveAsFileMenuItem->trigger();
    // A cancelled lossy save writes no file and leaves Save disabled.
    QVERIFY(!QFile::exists(path));
    QVERIFY(!Form1->SaveFileMenuItem->isEnabled());
    QCOMPARE(program.prompts.texts("choice"),
             QStringList{QStringLiteral("В кодировке Windows-1251 нельзя записать символов: 3.\nСтрока 2: «é»\n"
                                        "Строка 2: «é»\nСтрока 2: «\u0301»\n\nСохранить файл в кодировке UTF-8?")});

    program.prompts.answers.enqueue(QStringList{path, AnsiEntry});
    // Choosing the UTF-8 answer writes the book's original UTF-8 bytes unchanged.
    program.prompts.answers.enqueue(QStringLiteral("Сохранить в UTF-8"));
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), QByteArray("Кофе\ncaf\xC3\xA9 и caf\xC3\xA9, за\xCC\x81мок"));
    // "Сохранить" goes on in UTF-8 without asking again.
    typeIntoView(QStringLiteral("!"));
    Form1->SaveFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), QByteArray("Кофе\ncaf\xC3\xA9 и caf\xC3\xA9, за\xCC\x81мок!"));
    // Two choices in all, one per save-as, which shows that the later plain save did not ask
    // again.
    QCOMPARE(program.prompts.texts("choice").size(), 2);
    QVERIFY(program.prompts.answers.isEmpty());
}

// A run that ends without closing its window leaves a copy; the next run offers it in one question
// that names the book, and accepting brings back text, path, encoding, records, tick and current
// row.
void UnsavedWorkTest::recoveryAfterAKilledRunRestoresTheWork()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    withShippedList(programFolder);
    QString book;
    QString edited;
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        book = program.writeFile(QStringLiteral("book.txt"), "Старый замок.");
        Form1->OpenFile(book);
        typeIntoView(QStringLiteral(" Правка."));
        edited = Form1->ViewText->toPlainText();
        Form1->Table1.append(record("замок", "старый замок"));
        Form1->Table1.append(record("мука", "мука и мука"));
        Form1->Table1.setCheck(1, true);
        // first() then next() leave the current row at index 1, which the restored table must
        // report.
        Form1->Table1.first();
        Form1->Table1.next();
        Form1->recoveryKeeper().writeNow();
        // The run ends without its window being closed, as a killed program's does.
    }
    // The same home and program folders let this run find the copy left by the previous one.
    ProgramUnderTest program(home.path(), programFolder.path());
    program.prompts.answers.enqueue(true);
    showAndSettle();
    const QStringList questions = program.prompts.texts("question");
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().startsWith(QStringLiteral("Восстановить несохранённую работу?\n\nФайл: ") + book),
             qPrintable(questions.first()));
    QCOMPARE(Form1->ViewText->toPlainText(), edited);
    QCOMPARE(toQString(Form1->FileText), edited);
    QCOMPARE(Form1->DocumentPath, book);
    // The restored encoding is checked through the caption of the encoding menu item.
    QCOMPARE(Form1->EncodingMenuItem->text(), QStringLiteral("utf8"));
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{2});
    QCOMPARE(Form1->Table1.record(1).check, std::optional<bool>(true));
    QCOMPARE(Form1->Table1.current(), std::size_t{1});
    // What was unsaved is unsaved still.
    QVERIFY(Form1->textUnsaved());
    QVERIFY(Form1->tableUnsaved());
}

// A copy taken for a change of the table alone keeps the edited text it already holds, and one
// taken after further typing holds that typing too.
void UnsavedWorkTest::copiesAfterTableChangesHoldTheLatestText()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    withShippedList(programFolder);
    QString edited;
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
        typeIntoView(QStringLiteral(" Правка."));
        // The first copy holds only the typing; the next one follows a table change alone and must
        // still carry that typing.
        Form1->recoveryKeeper().writeNow();
        Form1->Table1.append(record("замок", "старый замок"));
        Form1->recoveryKeeper().writeNow();
        edited = Form1->ViewText->toPlainText();
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        program.prompts.answers.enqueue(true);
        showAndSettle();
        QCOMPARE(Form1->ViewText->toPlainText(), edited);
        QCOMPARE(Form1->Table1.recordCount(), std::size_t{1});
        QVERIFY(Form1->textUnsaved());
        typeIntoView(QStringLiteral(" Ещё."));
        // Within the restored run, copies follow more typing, then typing plus a new ticked
        // record, then only a changed tick on record 0.
        Form1->recoveryKeeper().writeNow();
        typeIntoView(QStringLiteral(" И ещё."));
        Form1->Table1.append(record("мука", "мука и мука"));
        Form1->Table1.setCheck(1, true);
        Form1->recoveryKeeper().writeNow();
        Form1->Table1.setCheck(0, false);
        // This last copy comes after a table change only, yet it must still hold " И ещё." typed
        // before the previous copy.
        Form1->recoveryKeeper().writeNow();
        edited = Form1->ViewText->toPlainText();
        QVERIFY(edited.endsWith(QStringLiteral(" Ещё. И ещё.")));
    }
    ProgramUnderTest program(home.path(), programFolder.path());
    program.prompts.answers.enqueue(true);
    showAndSettle();
    QCOMPARE(Form1->ViewText->toPlainText(), edited);
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{2});
    QCOMPARE(Form1->Table1.record(0).check, std::optional<bool>(false));
    QCOMPARE(Form1->Table1.record(1).check, std::optional<bool>(true));
}

// Answering false to the offer starts with an empty view, and the run after it is not asked again,
// so declining removes the copy.
void UnsavedWorkTest::declinedRecoveryIsNotOfferedAgain()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    withShippedList(programFolder);
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
        typeIntoView(QStringLiteral(" Правка."));
        Form1->recoveryKeeper().writeNow();
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        program.prompts.answers.enqueue(false);
        showAndSettle();
        QCOMPARE(program.prompts.texts("question").size(), 1);
        QCOMPARE(Form1->ViewText->toPlainText(), QString());
    }
    ProgramUnderTest program(home.path(), programFolder.path());
    showAndSettle();
    QVERIFY(program.prompts.texts("question").isEmpty());
}

// Saving everything removes the copy at the next writeNow, and a normal exit that lets the work go
// removes it too.
void UnsavedWorkTest::savedWorkLeavesNoRecoveryCopy()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    withShippedList(programFolder);
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
        typeIntoView(QStringLiteral(" Правка."));
        Form1->recoveryKeeper().writeNow();
        program.prompts.answers.enqueue(QStringList{program.currentFolder() + QStringLiteral("/saved.txt"), Utf8Entry});
        Form1->SaveAsFileMenuItem->trigger();
        // Once all is saved the copy goes with the next look at it.
        Form1->recoveryKeeper().writeNow();
    }
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        showAndSettle();
        QVERIFY(program.prompts.texts("question").isEmpty());
        typeIntoView(QStringLiteral("Новый текст"));
        Form1->recoveryKeeper().writeNow();
        // A normal exit, its work let go: the copy goes.
        program.prompts.answers.enqueue(DontSave);
        Form1->close();
    }
    ProgramUnderTest program(home.path(), programFolder.path());
    showAndSettle();
    QVERIFY(program.prompts.texts("question").isEmpty());
}

// A copy whose info is a named pipe (a read of it would wait for ever) is passed over at start.
void UnsavedWorkTest::aStrangeCopyNeitherHangsNorIsOffered()
{
    QTemporaryDir home;
    QTemporaryDir programFolder;
    withShippedList(programFolder);
    ProgramUnderTest program(home.path(), programFolder.path());
    // A copy folder placed directly under the recovery root, made by hand instead of by the
    // program.
    const std::filesystem::path copy = verbonik::recoveryRoot() / "4242-1700000000";
    std::filesystem::create_directories(copy);
    // The root and the copy get the owner-only mode that real copies have (checked in the last
    // test), so the pipe is the only thing that sets this copy apart.
    std::filesystem::permissions(copy.parent_path(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    QVERIFY(::mkfifo((copy / "info.xml").c_str(), 0600) == 0);
    showAndSettle();
    // The test gets this far only if start-up did not block on the pipe; the window is up, nothing
    // is offered and the view is empty.
    QVERIFY(Form1->isVisible());
    QVERIFY(program.prompts.texts("question").isEmpty());
    QCOMPARE(Form1->ViewText->toPlainText(), QString());
}

// Under the usual umask a copy of a private book is still readable by its user alone.
void UnsavedWorkTest::recoveryCopiesAreTheUsersAlone()
{
    // With a umask of 022, new files would be readable by group and others unless the keeper sets
    // their modes itself; the old umask is restored once the copy is written.
    const mode_t umaskBefore = ::umask(022);
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
    typeIntoView(QStringLiteral(" Правка."));
    Form1->Table1.append(record("замок", "старый замок"));
    Form1->recoveryKeeper().writeNow();
    ::umask(umaskBefore);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(verbonik::recoveryRoot())) {
        // symlink_status reads each entry's own mode without following links, masked to the
        // permission bits alone.
        const auto mode = entry.symlink_status().permissions() & std::filesystem::perms::all;
        if (entry.is_directory()) {
            // Folders must be owner-only (rwx), files owner read and write only, whatever the
            // umask.
            QCOMPARE(mode, std::filesystem::perms::owner_all);
        } else {
            QCOMPARE(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            ++files;
        }
    }
    QVERIFY2(files >= 3, "text, table and info");  // text.txt, table.omo, info.xml (and the lock)
    // The iterator does not yield the root itself, so its mode is checked separately.
    const auto root = std::filesystem::status(verbonik::recoveryRoot()).permissions() & std::filesystem::perms::all;
    QCOMPARE(root, std::filesystem::perms::owner_all);
}

// QTEST_MAIN creates the application object and runs every slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(UnsavedWorkTest)
#include "tst_unsaved_work.moc"
