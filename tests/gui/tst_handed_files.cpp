// Files handed to the program from outside: its command line, drops on its window and the
// recent files; the end of a session from outside.
#include "app/Forms.h"
#include "safety/SessionEnd.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "review/FoundListFile.h"
#include "settings/PersistedSettings.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>

namespace {

const QByteArray Fb2Book = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                           "<FictionBook><description><title-info><book-title>Книга</book-title>"
                           "</title-info></description><body><section><p>Старый замок.</p></section></body>"
                           "</FictionBook>";

// A found list on disk with two records.
QString savedFoundList(const ProgramUnderTest& program)
{
    // The list is saved in the test's current folder under a name ending in .omo. Both records'
    // phrases occur in the book texts the callers write, which the first test relies on when it
    // expects no notice.
    const QString path = QDir(program.currentFolder()).filePath(QStringLiteral("книга.omo"));
    // saveFoundList takes a byte path, so the Cyrillic name goes through QFile::encodeName instead
    // of a plain UTF-8 conversion.
    verbonik::saveFoundList(QFile::encodeName(path).toStdString(),
                            {{std::nullopt, "замок", "0", "Старый замок.", 1}, {std::nullopt, "мука", "0", "Мука.", 1}});
    return path;
}

// Builds drag data that lists `paths` as local-file URLs. The object is made with new and the
// caller owns it; the tests keep it in a unique_ptr, because the drag events only point at it.
QMimeData* filesData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    // Paths are not checked here, so a file that does not exist still becomes a URL;
    // droppedFilesAreOpened relies on that.
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// A drag entering `target` and dropped there, as Qt delivers it; true when the drop was taken.
bool dragAndDrop(QWidget* target, const QMimeData* data)
{
    // The centre of the target's own rect is in the target's local coordinates, which is what both
    // events expect.
    const QPoint at = target->rect().center();
    // The enter event goes first because a widget only receives a drop after accepting the enter.
    // Both events offer copy and move with the left button held.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A refused enter ends the sequence without any drop, and the result is the same false a
    // refused drop gives.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the drop synchronously, so the drop handler has run by the next line.
    QCoreApplication::sendEvent(target, &drop);
    // The files are opened once the drop has ended.
    QCoreApplication::processEvents();
    // The drop's acceptance is read only after pending events have run. The event object stays on
    // the stack until this point.
    return drop.isAccepted();
}

} // namespace

// Qt Test runs each private slot below as one test function, in declaration order. All but
// endRequestsWaitForTheStartUp build a ProgramUnderTest before touching Form1. The two tests that
// span two runs pass the same home and program folders to both.
class HandedFilesTest : public QObject {
    Q_OBJECT

private slots:
    void filesOfTheCommandLineOpenInTurn();
    void aHandedFileAsksAboutUnsavedWork();
    void droppedFilesAreOpened();
    void droppedTextIsStillText();
    void otherDroppedFilesAreRefused();
    void theSessionEndsWithoutQuestionsAndKeepsTheWork();
    void aSessionEndThatCannotWriteAsksNothing();
    void endRequestsWaitForTheStartUp();
    void recentFilesLastAcrossRuns();
};

void HandedFilesTest::filesOfTheCommandLineOpenInTurn()
{
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("книга.txt"), "Старый замок.\nМука.\n");
    // Only a path is built here. Nothing is written to it, so the file is absent when openFiles
    // reaches it.
    const QString missing = QDir(program.currentFolder()).filePath(QStringLiteral("нет.txt"));
    // The list is saved before openFiles, so it exists when its turn comes after the book.
    const QString list = savedFoundList(program);

    // A file that cannot be read is reported; the others open all the same.
    Form1->openFiles({missing, book, list});
    // Exactly one error for three paths: the book and the list raise none, and the missing file's
    // error names it.
    QCOMPARE(program.prompts.texts("error").size(), 1);
    QVERIFY(program.prompts.texts("error").first().contains(QStringLiteral("нет.txt")));
    // The list, opened after the book, leaves DocumentPath and FileText on the book, so a found
    // list does not replace the open document.
    QCOMPARE(Form1->DocumentPath, book);
    QCOMPARE(toQString(Form1->FileText), QStringLiteral("Старый замок.\nМука.\n"));
    // Both saved records load into the table, and the found-list tab becomes the current page.
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{2});
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->OmografTabSheet);
    QVERIFY(program.prompts.texts("notice").isEmpty());  // the list's phrases are in its book

    // An FB2 book is imported, as "Открыть" does.
    Form1->openFiles({program.writeFile(QStringLiteral("книга.FB2"), Fb2Book)});
    // The imported paragraph reaches the view, and the status line ends with the file name and
    // then the counts of words and characters.
    QVERIFY(Form1->ViewText->toPlainText().contains(QStringLiteral("Старый замок.")));
    QVERIFY2(Form1->status().endsWith(QStringLiteral("книга.FB2. Слов: 2. Символов: 17")), qPrintable(Form1->status()));
}

// Handing a file while the view holds unsaved edits raises the save question, and the answer
// queued here cancels it.
void HandedFilesTest::aHandedFileAsksAboutUnsavedWork()
{
    ProgramUnderTest program;
    Form1->show();
    // The first book is opened with OpenFile and then edited through the widget, so the text
    // differs from what was loaded.
    Form1->OpenFile(program.writeFile(QStringLiteral("первая.txt"), "Первая книга."));
    Form1->ViewText->insertPlainText(QStringLiteral("Правка. "));
    const QString edited = Form1->ViewText->toPlainText();

    // Queued answers are used in order by the prompts. This one picks the cancel choice of the
    // save question.
    program.prompts.answers.enqueue(QStringLiteral("Отмена"));
    Form1->openFiles({program.writeFile(QStringLiteral("вторая.txt"), "Вторая книга.")});
    // The choice prompt is shown exactly once, with the changed-text message.
    QCOMPARE(program.prompts.texts("choice"), QStringList{QStringLiteral("Текст изменён.\nСохранить изменения?")});
    // Cancelling keeps the edited text: the second book is not loaded over it.
    QCOMPARE(Form1->ViewText->toPlainText(), edited);
}

void HandedFilesTest::droppedFilesAreOpened()
{
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("книга.txt"), "Старый замок.\nМука.");
    const QString list = savedFoundList(program);

    // On the document view: the book opens, no address is typed into the text.
    const std::unique_ptr<QMimeData> bookData(filesData({book}));
    // The drop goes to the viewport, where the plain-text editor receives drops. This shows that
    // the view hands file URLs to the program instead of inserting them as text.
    QVERIFY(dragAndDrop(Form1->ViewText->viewport(), bookData.get()));
    // The view holds exactly the file's text, with no URL added to it.
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Старый замок.\nМука."));
    QCOMPARE(Form1->DocumentPath, book);

    // Elsewhere the window takes the drop: the grid takes none itself.
    Form1->PageControl1->setCurrentWidget(Form1->OmografTabSheet);
    // Both the grid and its viewport are checked, because a table view's drops arrive at its
    // viewport.
    QVERIFY(!Form1->DBGrid1->acceptDrops() && !Form1->DBGrid1->viewport()->acceptDrops());
    // The second path does not exist and is a picture. The drop is still taken for the list, and
    // the picture raises no prompt.
    const std::unique_ptr<QMimeData> listData(filesData({list, QStringLiteral("/нет/рисунок.png")}));
    QVERIFY(dragAndDrop(Form1, listData.get()));
    // Both records of the dropped list are in the table.
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{2});
    QVERIFY(program.prompts.shown.isEmpty());
}

// Plain text dragged onto the view must still be inserted by the editor's own drop handling, and
// the old text must stay.
void HandedFilesTest::droppedTextIsStillText()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->ViewText->setPlainText(QStringLiteral("начало"));
    // This mime data lives on the stack, holds text and no URLs, and outlives both events that
    // dragAndDrop sends.
    QMimeData text;
    text.setText(QStringLiteral("вставка "));
    QVERIFY(dragAndDrop(Form1->ViewText->viewport(), &text));
    // Only containment is checked, because where the insertion lands depends on the cursor
    // position at the drop point.
    QVERIFY(Form1->ViewText->toPlainText().contains(QStringLiteral("вставка ")));
    QVERIFY(Form1->ViewText->toPlainText().contains(QStringLiteral("начало")));
}

void HandedFilesTest::otherDroppedFilesAreRefused()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->ViewText->setPlainText(QStringLiteral("начало"));
    // The file exists and has content, so its refusal depends on its type and not on its absence.
    const QString picture = program.writeFile(QStringLiteral("обложка.png"), "\x89PNG");
    const std::unique_ptr<QMimeData> data(filesData({picture}));
    // The file's URL is also set as text. If either target took the drop, the view could insert
    // that text.
    data->setText(QUrl::fromLocalFile(picture).toString());
    // The drop is refused both on the view and on the whole window.
    QVERIFY(!dragAndDrop(Form1->ViewText->viewport(), data.get()));
    QVERIFY(!dragAndDrop(Form1, data.get()));
    // After both refusals the view keeps its text and no document path is set.
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("начало"));
    QVERIFY(Form1->DocumentPath.isEmpty());
}

void HandedFilesTest::theSessionEndsWithoutQuestionsAndKeepsTheWork()
{
    // Fresh home and program folders are shared by both runs, so the settings written by the first
    // run are read by the second.
    QTemporaryDir home;
    QTemporaryDir programFolder;
    // The shipped list is copied into the program folder, so both runs load a list at start-up.
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), programFolder.filePath(QStringLiteral("Homographs.hmg")));
    QString edited;
    {
        // The first run lives inside this block, so its ProgramUnderTest is destroyed before the
        // second one is made.
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        Form1->OpenFile(program.writeFile(QStringLiteral("книга.txt"), "Старый замок."));
        Form1->ViewText->insertPlainText(QStringLiteral("Правка. "));
        edited = Form1->ViewText->toPlainText();
        // The spy is attached before endSession, so the emission is recorded.
        QSignalSpy ended(Form1, &TForm1::shutDown);
        // endSession is called directly, standing for a session end that comes from outside.
        Form1->endSession();
        QCOMPARE(ended.size(), 1);
        // No prompt of any kind is shown, and the settings file exists afterwards.
        QCOMPARE(program.prompts.shown.size(), 0);
        QVERIFY(QFile::exists(settingsFilePath()));
    }
    // The next start offers the unsaved work back.
    ProgramUnderTest program(home.path(), programFolder.path());
    // The queued yes answers the start-up question that offers the unsaved work back.
    program.prompts.answers.enqueue(true);
    Form1->show();
    // The window is shown first, so the offer is checked only after pending events have run.
    QCoreApplication::processEvents();
    QCOMPARE(program.prompts.texts("question").size(), 1);
    // The text restored from the settings equals the edited text of the first run.
    QCOMPARE(Form1->ViewText->toPlainText(), edited);
}

// When the settings cannot be written, the session still ends and no error or question is shown.
void HandedFilesTest::aSessionEndThatCannotWriteAsksNothing()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->ViewText->setPlainText(QStringLiteral("Несохранённый текст."));
    // A folder stands where the settings file would be written.
    QVERIFY(QDir().mkpath(settingsFilePath()));
    // shutDown must still be emitted exactly once, even though writing fails.
    QSignalSpy ended(Form1, &TForm1::shutDown);
    Form1->endSession();
    QCOMPARE(ended.size(), 1);
    QVERIFY(program.prompts.shown.isEmpty());
}

void HandedFilesTest::endRequestsWaitForTheStartUp()
{
    // The handlers must be in place before any raise: the default action of SIGTERM, SIGHUP and
    // SIGINT ends the process, and here that process is the test itself.
    SessionEnd::catchSignals();
    {
        // The second argument is a hold limit. At 60000 it outlasts this block, so only allow()
        // can release the request.
        SessionEnd end(nullptr, 60000);
        QSignalSpy requested(&end, &SessionEnd::requested);
        ::raise(SIGTERM);
        // The wait lets the event loop deliver anything pending. A count of zero after it means
        // the request is held, not merely late.
        QTest::qWait(100);
        QCOMPARE(requested.size(), 0);  // start-up is not over yet
        // allow() passes the held request on synchronously, so the count is 1 without any wait.
        end.allow();
        QCOMPARE(requested.size(), 1);
        // Once it is, a request is passed on at once.
        ::raise(SIGHUP);
        // After start-up a new signal still arrives through the event loop, so QTRY polls until
        // the second request is counted.
        QTRY_COMPARE(requested.size(), 2);
    }
    // Start-up that does not end (a question nobody answers) holds a request only so long.
    SessionEnd end(nullptr, 50);
    QSignalSpy requested(&end, &SessionEnd::requested);
    ::raise(SIGINT);
    // The 2000 timeout is far above 50, which leaves room for delivery through the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(requested.size(), 1, 2000);
}

void HandedFilesTest::recentFilesLastAcrossRuns()
{
    // The home and program folders are shared by both runs, so the recent list written at the
    // first close is read at the second start.
    QTemporaryDir home;
    QTemporaryDir programFolder;
    QFile::copy(QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), programFolder.filePath(QStringLiteral("Homographs.hmg")));
    QTemporaryDir books;
    // Books are written into their own folder, which lives for the whole test. The lambda ignores
    // open failures and returns the file's path.
    const auto write = [&books](const QString& name, const QByteArray& bytes) {
        QFile file(books.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QString first = write(QStringLiteral("первая.txt"), "Первая книга.");
    // The '&' in this name tests how menu texts treat it.
    const QString second = write(QStringLiteral("вторая & третья.txt"), "Вторая книга.");
    // Only a path is built here; the save command below writes the file.
    const QString list = books.filePath(QStringLiteral("вторая.omo"));
    {
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        // Both books are handed in turn, so the second one ends up open.
        Form1->openFiles({first, second});
        // A record is appended so the save command has something to write.
        Form1->Table1.append({std::nullopt, "мука", "0", "мука и мука", 1});
        // This answers the save dialog, so the list is saved under this path and becomes the
        // newest recent file.
        program.prompts.answers.enqueue(list);
        Form1->HomographSaveMenuItem->trigger();
        // The queued yes answers the question that close raises, and close() must still return
        // true.
        program.prompts.answers.enqueue(true);
        QVERIFY(Form1->close());
    }
    // The first book is removed before the second run, so its entry refers to a file that no
    // longer exists.
    QFile::remove(first);
    ProgramUnderTest program(home.path(), programFolder.path());
    Form1->show();
    // The menu is found by object name. Its items are built only when aboutToShow is emitted, so
    // the test emits it before each look.
    QMenu* recent = Form1->findChild<QMenu*>(QStringLiteral("RecentFilesMenu"));
    QVERIFY(recent != nullptr);
    emit recent->aboutToShow();
    const QList<QAction*> items = recent->actions();
    QCOMPARE(items.size(), 6);  // three files, a separator and two commands
    // Items are numbered newest first, and each shows the file name, a dash and its folder. The
    // list saved last therefore comes first.
    QCOMPARE(items[0]->text(), QStringLiteral("&1 вторая.omo — ") + books.path());
    // The '&' is doubled so Qt shows it literally instead of taking it as a mnemonic mark.
    QCOMPARE(items[1]->text(), QStringLiteral("&2 вторая && третья.txt — ") + books.path());
    // The deleted book keeps its place, is marked as absent and is disabled.
    QCOMPARE(items[2]->text(), QStringLiteral("&3 первая.txt — ") + books.path() + QStringLiteral(" (нет файла)"));
    // The tooltip carries the full path.
    QCOMPARE(items[0]->toolTip(), list);
    QVERIFY(items[0]->isEnabled() && items[1]->isEnabled());
    QVERIFY(!items[2]->isEnabled());

    // A file of the list opens as it would from the command line.
    items[1]->trigger();
    // Triggering the recent item opens the second book as the document.
    QCOMPARE(Form1->DocumentPath, second);
    emit recent->aboutToShow();
    // Opening it moves the book to the front of the list.
    QCOMPARE(recent->actions()[0]->toolTip(), second);

    // The missing file can be taken off, then the whole list.
    QAction* removeMissing = recent->findChild<QAction*>(QStringLiteral("RemoveMissingRecentMenuItem"));
    // The command is enabled because one listed file does not exist.
    QVERIFY(removeMissing != nullptr && removeMissing->isEnabled());
    removeMissing->trigger();
    emit recent->aboutToShow();
    // Six items become five: the absent entry is gone, while the separator and both commands stay.
    QCOMPARE(recent->actions().size(), 5);
    recent->findChild<QAction*>(QStringLiteral("ClearRecentMenuItem"))->trigger();
    emit recent->aboutToShow();
    // Clearing leaves one disabled placeholder item.
    QCOMPARE(recent->actions().first()->text(), QStringLiteral("Список пуст"));
    QVERIFY(!recent->actions().first()->isEnabled());
}

// QTEST_MAIN builds a main that creates the application object the widgets need and runs every
// test slot.
QTEST_MAIN(HandedFilesTest)
#include "tst_handed_files.moc"
