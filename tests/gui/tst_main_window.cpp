// The main window: layout, menus, the about box, page switching and closing.
#include "app/Forms.h"
#include "app/GuideWindow.h"
#include "app/TAboutBox.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "app/ViewFill.h"
#include "cleanup/TListForm.h"
#include "cleanup/TWordsListForm.h"
#include "settings/TForm2.h"
#include "settings/TForm4.h"
#include "speech/TBatchForm.h"
#include "speech/TContentsForm.h"
#include "speech/TDualListDialog.h"
#include "speech/TForm3.h"
#include "speech/TNotesForm.h"
#include "support/ProgramUnderTest.h"

#include "document/FileBytes.h"
#include "document/FileWriter.h"
#include "document/RawWrites.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QImage>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A caption as the menu shows it: without the "&" that marks its Alt-letter.
QString shownCaption(const QAction* action)
{
    // Works on a copy of the action's text, so the action itself keeps its mnemonic; a caption
    // with no "&" comes back unchanged.
    QString caption = action->text();
    // A doubled "&&" stands for a literal ampersand, so it is parked as \x01 before single
    // ampersands are removed and restored after. For example, "Поиск && &замена" becomes "Поиск &
    // замена", and "&Файл" becomes "Файл".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

} // namespace

// Each private slot is a separate test that QTest runs in declaration order. Most of them build a
// ProgramUnderTest first and then drive the global Form1 and the other global windows.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowHasTitleSizeAndComponents();
    void menusCarryTheirCaptionsAndShortcuts();
    void allElevenWindowsAreCreated();
    void aboutBoxDoesNotBlockAndClosesWithOk();
    void guideIsShownOfflineWithItsPictures();
    void qtTextsAreRussian();
    void leavingFilePageTakesTheViewIntoTheDocument();
    void viewIsReadBackAsItsRawText_data();
    void viewIsReadBackAsItsRawText();
    void viewEditedWhileReadIsReadAgain();
    void closeAsksAndNoKeepsEverything();
    void closeWithYesShutsDown();
    void topPanelSaysWhatItsFieldsAreAndShowsTheBarOnlyAtWork();
    void startTellsOnceWhereThePreviousVersionOfAnInterruptedWriteIs();
};

// Checks the main window straight after start, before any file is opened.
void MainWindowTest::windowHasTitleSizeAndComponents()
{
    ProgramUnderTest program;
    Form1->show();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Вербоник"));
    QCOMPARE(Form1->size(), QSize(1004, 450));

    // Widgets are looked up by objectName. Renaming an object breaks this check even when the
    // member pointer still exists.
    for (const char* name : {"DBNavigator1", "ComboBox1", "LinuxSearch", "ProgressBar1", "PageControl1",
                             "ViewText", "ControlPanel", "Panel4", "DBGrid1", "ReplaceRadioGroup",
                             "OmographList", "StatusBar1", "FilePopupMenu", "HomographPopupMenu"})
        QVERIFY2(Form1->findChild<QObject*>(QString::fromLatin1(name)) != nullptr, name);

    // Before any command runs, the control panel is hidden and both top-panel fields are disabled.
    QVERIFY(!Form1->ControlPanel->isVisible());
    QVERIFY(!Form1->ComboBox1->isEnabled());
    QVERIFY(!Form1->LinuxSearch->isEnabled());
    QCOMPARE(Form1->PageControl1->tabText(0), QStringLiteral("Файл"));
    QCOMPARE(Form1->PageControl1->tabText(1), QStringLiteral("Омографы"));
    // The leading space and the arrow are part of the expected tooltips and must match exactly.
    QCOMPARE(Form1->NavFirstButton->toolTip(), QStringLiteral(" Первая"));
    QCOMPARE(Form1->NavNextButton->toolTip(), QStringLiteral("Листать ->"));

    // The column titles come from the grid model's horizontal header, not from the view.
    const QAbstractItemModel* grid = Form1->DBGrid1->model();
    QStringList titles;
    for (int column = 0; column < grid->columnCount(); ++column)
        titles << grid->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Частота", "Выбор", "Омограф", "Фраза"}));
    // The expected button text keeps its leading space.
    QCOMPARE(Form1->findChild<QPushButton*>("ControlCancelButton")->text(), QStringLiteral(" Отмена"));
}

void MainWindowTest::menusCarryTheirCaptionsAndShortcuts()
{
    ProgramUnderTest program;
    QStringList visibleMenus;
    for (QAction* action : Form1->menuBar()->actions())
        if (action->isVisible())
            visibleMenus << shownCaption(action);
    // QList::startsWith compares only the first visible menu; the Encoding menu may sit anywhere
    // in between.
    QVERIFY(visibleMenus.startsWith(QStringLiteral("Файл")));
    QVERIFY(visibleMenus.contains(QStringLiteral("Кодировка")));
    QCOMPARE(visibleMenus.last(), QStringLiteral("Справка"));

    QCOMPARE(shownCaption(Form1->OpenFileMenuItem), QStringLiteral("Открыть"));
    QCOMPARE(shownCaption(Form1->SaveAsFileMenuItem), QStringLiteral("Сохранить как..."));
    QCOMPARE(shownCaption(Form1->ExitMenuItem), QStringLiteral("Выход"));
    // shortcut() returns the first entry of shortcuts(), so Alt+X must come first.
    QCOMPARE(Form1->ExitMenuItem->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    // value(1) gives an empty sequence when there is only one shortcut, so a missing Ctrl+Q fails
    // the comparison instead of crashing.
    QCOMPARE(Form1->ExitMenuItem->shortcuts().value(1), QKeySequence(QStringLiteral("Ctrl+Q")));
    // The raw text is compared here, not shownCaption, because this item's caption is the encoding
    // name rather than a mnemonic label.
    QCOMPARE(Form1->EncodingMenuItem->text(), QStringLiteral("Неопределена"));
    QVERIFY(!Form1->EncodingMenuItem->isEnabled());
    QCOMPARE(shownCaption(Form1->AboutMenuItem), QStringLiteral("О программе"));
    QCOMPARE(shownCaption(Form1->GuideMenuItem), QStringLiteral("Руководство"));
}

void MainWindowTest::allElevenWindowsAreCreated()
{
    ProgramUnderTest program;
    // There are eleven global window pointers, paired by index with the object names on the next
    // line.
    const QList<QObject*> windows = {Form1, DualListDialog1, Form2, Form3, Form4, BatchForm,
                                     ListForm, ContentsForm, WordsListForm, NotesForm, AboutBox};
    const QStringList names = {"Form1", "DualListDialog1", "Form2", "Form3", "Form4", "BatchForm",
                               "ListForm", "ContentsForm", "WordsListForm", "NotesForm", "AboutBox"};
    for (int i = 0; i < windows.size(); ++i) {
        // QVERIFY2 returns on failure, so objectName() is never called through a null pointer.
        QVERIFY2(windows[i] != nullptr, qPrintable(names[i]));
        QCOMPARE(windows[i]->objectName(), names[i]);
    }
}

void MainWindowTest::aboutBoxDoesNotBlockAndClosesWithOk()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->AboutMenuItem->trigger();
    QVERIFY(AboutBox->isVisible());
    // Because the box is non-modal, the main window stays usable while it is open.
    QVERIFY(!AboutBox->isModal());
    QCOMPARE(AboutBox->ProductNameLabel->text(), QStringLiteral("Вербоник"));
    QVERIFY(AboutBox->ProductNameLabel->font().bold());
    QVERIFY(!AboutBox->ProgramIcon->pixmap().isNull());
    QVERIFY(AboutBox->VersionLabel->text().startsWith(QStringLiteral("Версия ")));
    QCOMPARE(AboutBox->YearLabel->text(), QStringLiteral("2026"));
    QCOMPARE(AboutBox->OKButton->text(), QStringLiteral("OK"));
    // A real mouse click on OK must hide the box; triggering a slot directly would not count.
    QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
    QVERIFY(!AboutBox->isVisible());
}

void MainWindowTest::qtTextsAreRussian()
{
    ProgramUnderTest program;
    // The box is built directly, so its Yes and No texts come from whatever Qt translation the
    // program installed.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Вербоник"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    // The "&" of the expected texts gives these buttons their Alt-letters, which the menu bar must
    // not reuse.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
}

void MainWindowTest::leavingFilePageTakesTheViewIntoTheDocument()
{
    ProgramUnderTest program;
    Form1->show();
    // The text is put into the view only. The page switch below must copy it into the document.
    Form1->ViewText->setPlainText(QStringLiteral("Замок\nна горе"));
    Form1->ShowHomographsMenuItem->trigger();
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->OmografTabSheet);
    // FileText is the document as a UTF-8 std::string, so it is converted before comparing.
    QCOMPARE(QString::fromStdString(Form1->FileText), QStringLiteral("Замок\nна горе"));
    // The combo box and the search field are enabled only while the homograph page is shown.
    QVERIFY(Form1->ComboBox1->isEnabled());
    QVERIFY(Form1->LinuxSearch->isEnabled());

    // Commands of the homograph page edit the document; leaving the page shows the edit.
    Form1->FileText = "зАмок\nна горе";
    // Going back to the file page must refill the view from FileText.
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("зАмок\nна горе"));
    QVERIFY(!Form1->ComboBox1->isEnabled());
    QVERIFY(!Form1->LinuxSearch->isEnabled());
}

void MainWindowTest::viewIsReadBackAsItsRawText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("edited");
    QString manyLines;  // packed into runs of the view, with pairs of surrogates across its reads
    // This gives 120000 lines, with every seventh one (17143 lines) holding an emoji, which UTF-16
    // stores as two code units.
    for (int i = 0; i < 120000; ++i)
        manyLines += (i % 7 == 0 ? QStringLiteral("😀д") : QStringLiteral("строка")) + QLatin1Char('\n');
    QString longParagraphs;  // a view paragraph for each line
    // There are 300 lines of 700 copies of one letter, cycling through U+0430 to U+044F, each
    // ended by CRLF.
    for (int i = 0; i < 300; ++i)
        longParagraphs += QString(700, QChar(0x0430 + i % 32)) + QStringLiteral("\r\n");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("one line") << QStringLiteral("Замок") << false;
    QTest::newRow("final line end") << QStringLiteral("Замок\nна горе\n") << false;
    // The row mixes CRLF, a lone CR, LF and an empty CRLF line, and every one of them must survive
    // the round trip.
    QTest::newRow("carriage returns") << QStringLiteral("а\r\nб\rв\n\r\n") << false;
    // These are characters that QTextDocument itself uses for paragraph and line breaks, frame
    // edges and objects, next to a non-breaking space.
    QTest::newRow("stand-ins") << QStringLiteral("а\u2029б\u2028в\u00A0г\uFDD0д\uFFFC") << false;
    QTest::newRow("many lines") << manyLines << false;
    QTest::newRow("many lines, edited") << manyLines << true;
    QTest::newRow("long paragraphs, edited") << longParagraphs << true;
}

void MainWindowTest::viewIsReadBackAsItsRawText()
{
    QFETCH(QString, text);
    QFETCH(bool, edited);
    // A standalone view with no ProgramUnderTest, so only the fill and read helpers are exercised.
    QPlainTextEdit view;
    // The progress callback ignores its arguments; only the sliced fill matters here.
    fillViewInSlices(&view, toViewText(toUtf8String(text)), [](qsizetype, qsizetype) {});
    if (edited) {
        // Typing makes fragments of its own; a removed line end joins two paragraphs.
        QTextCursor cursor(view.document());
        // Inserting at the middle adds a newline, which splits one paragraph into two.
        cursor.setPosition(view.document()->characterCount() / 2);
        cursor.insertText(QStringLiteral("правка\nновая строка"));
        // Deleting at the end of the block that holds position 10 removes its paragraph break and
        // joins it with the next block.
        cursor.setPosition(10);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.deleteChar();
        cursor.movePosition(QTextCursor::End);
        // The appended text ends in a non-breaking space, which must be read back as one.
        cursor.insertText(QStringLiteral("конец\u00A0"));
    }
    // The reference is the whole raw text converted in one call, which the sliced reader must
    // reproduce.
    const std::string expected = toUtf8String(fromViewRawText(view.document()->toRawText()));
    int pumps = 0;
    // The read is done twice, once with a progress callback and once with the default arguments,
    // and both must give the same bytes.
    QCOMPARE(readViewInSlices(view.document(), [&pumps](qsizetype, qsizetype) { ++pumps; }), expected);
    QCOMPARE(readViewInSlices(view.document()), expected);
}

void MainWindowTest::viewEditedWhileReadIsReadAgain()
{
    QPlainTextEdit view;
    QString text;
    // 40000 numbered lines make the reader pause more than once.
    for (int i = 0; i < 40000; ++i)
        text += QStringLiteral("строка номер %1\n").arg(i);
    fillViewInSlices(&view, toViewText(toUtf8String(text)), [](qsizetype, qsizetype) {});
    // The first pause (one after each run of paragraphs) edits the start, which was read
    // before it: the text comes back as it is after the edit.
    int pumps = 0;
    // The callback edits the document only on its first call, while the read is still under way.
    const std::string read = readViewInSlices(view.document(), [&](qsizetype, qsizetype) {
        if (pumps++ == 0)
            QTextCursor(view.document()).insertText(QStringLiteral("Начало. "));
    }, 0);
    // At least two pauses show that reading went on after the edit.
    QVERIFY(pumps > 1);
    QCOMPARE(read, toUtf8String(fromViewRawText(view.document()->toRawText())));
    QVERIFY(read.starts_with("Начало. строка номер 0\n"));
}

void MainWindowTest::closeAsksAndNoKeepsEverything()
{
    ProgramUnderTest program;
    Form1->show();
    // An opened text, unchanged: the plain question stands.
    Form1->OpenFile(program.writeFile(QStringLiteral("текст.txt"), "текст"));
    // This drops the prompts shown while opening, so first() below is the close question.
    program.prompts.shown.clear();
    QSignalSpy shutDown(Form1, &TForm1::shutDown);

    // A false answer is "No" to the question that follows.
    program.prompts.answers.enqueue(false);
    Form1->ExitMenuItem->trigger();
    QCOMPARE(program.prompts.texts("question"), QStringList{QStringLiteral("Завершить работу?")});
    QCOMPARE(program.prompts.shown.first().caption, QStringLiteral("Вербоник"));
    QVERIFY(Form1->isVisible());
    QCOMPARE(shutDown.count(), 0);
    // Both the view and the document must still hold the opened text.
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("текст"));
    QCOMPARE(Form1->FileText, std::string("текст"));
}

void MainWindowTest::closeWithYesShutsDown()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("текст.txt"), "текст"));
    // A shown control panel stands for a replacement question that is still waiting for an answer.
    Form1->ControlPanel->show();
    QSignalSpy shutDown(Form1, &TForm1::shutDown);

    program.prompts.answers.enqueue(true);
    // close() returns true only when the close was accepted.
    QVERIFY(Form1->close());
    QCOMPARE(shutDown.count(), 1);
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Form1->ControlPanelTag, 2);  // a waiting replacement question ends as "cancel"
    // After shutdown the view is emptied.
    QVERIFY(Form1->ViewText->toPlainText().isEmpty());
}

void MainWindowTest::topPanelSaysWhatItsFieldsAreAndShowsTheBarOnlyAtWork()
{
    ProgramUnderTest program;
    Form1->show();
    QCOMPARE(Form1->ComboBox1->placeholderText(), QStringLiteral("Омограф из списка"));
    QCOMPARE(Form1->LinuxSearch->placeholderText(), QStringLiteral("Начало омографа..."));
    QVERIFY(!Form1->LinuxSearch->toolTip().isEmpty());
    // The accessible names are checked so that each field is announced by name, not just by type.
    for (QWidget* field : {static_cast<QWidget*>(Form1->ComboBox1), static_cast<QWidget*>(Form1->LinuxSearch),
                           static_cast<QWidget*>(Form1->ProgressBar1)})
        QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));

    // At rest the bar is hidden and keeps its place; a long command shows it while it runs.
    QVERIFY(!Form1->ProgressBar1->isVisible());
    // The position is recorded so the check after the long command can show the hidden bar still
    // took up its space.
    const QPoint searchAt = Form1->LinuxSearch->pos();
    bool shownWhileOpening = false;
    QTimer watch;
    // The timer can fire only if OpenFile processes events while it runs, so a bar shown without
    // event processing is not seen.
    QObject::connect(&watch, &QTimer::timeout, [&] { shownWhileOpening |= Form1->ProgressBar1->isVisible(); });
    watch.start(1);
    QString big;
    // A 28-character line repeated 142858 times gives about four million characters, enough for a
    // long open.
    while (big.size() < 4000000)
        big += QStringLiteral("Старый замок стоял на горе.\n");
    Form1->OpenFile(program.writeFile(QStringLiteral("большая.txt"), big.toUtf8()));
    watch.stop();
    QVERIFY(shownWhileOpening);
    QVERIFY(!Form1->ProgressBar1->isVisible());
    QCOMPARE(Form1->LinuxSearch->pos(), searchAt);
}

void MainWindowTest::startTellsOnceWhereThePreviousVersionOfAnInterruptedWriteIs()
{
    // There are separate folders for the user's home, the program's folder and the book.
    QTemporaryDir home;
    QTemporaryDir programFolder;
    QTemporaryDir books;
    const QString book = QDir(books.path()).filePath(QStringLiteral("книга.txt"));
    // encodeName gives the path in the local file-name encoding, as the writer expects.
    const std::string file = QFile::encodeName(book).toStdString();
    verbonik::writeFileAtomically(file, "прежний текст");
    // A second name makes the writer write into the file itself.
    QCOMPARE(::link(file.c_str(), (file + ".ссылка").c_str()), 0);

    // A writer killed half-way through, with the program's home as the user's.
    const QByteArray savedHome = qgetenv("HOME");
    // Both variables are saved because the forked writer must resolve its cache under the
    // temporary home.
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("HOME", home.path().toUtf8());
    // Without XDG_CACHE_HOME the cache falls under HOME/.cache, which the prefix check below
    // relies on.
    qunsetenv("XDG_CACHE_HOME");
    const pid_t writer = ::fork();
    if (writer == 0) {
        // The budget is the 25 bytes of the old text, the path's bytes and the 10 bytes of
        // "новый". The check after the wait expects the file to hold just those 10 bytes.
        verbonik::interruptWritesAfter(std::string("прежний текст").size() + file.size() + std::string("новый").size(), SIGKILL);
        // _exit skips the atexit handlers and the Qt teardown that the child shares with the test
        // process.
        verbonik::writeFileAtomically(file, "новый текст, записанный не до конца");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(writer, &status, 0);
    // The environment is restored before any check, because a failing QVERIFY returns at once.
    qputenv("HOME", savedHome);
    // XDG_CACHE_HOME is set again only if it had a non-empty value before.
    if (!savedCache.isEmpty())
        qputenv("XDG_CACHE_HOME", savedCache);
    // The writer must have died by its signal rather than returning.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(QByteArray::fromStdString(verbonik::readFileBytes(file)), QByteArray("новый"));

    QString copy;
    {
        // This start uses the temporary home, where the interrupted write left its record.
        ProgramUnderTest program(home.path(), programFolder.path());
        Form1->show();
        const QStringList notices = program.prompts.texts(QStringLiteral("notice"));
        // Other notices may appear, so only those starting with this exact lead count.
        const QString lead = QStringLiteral("Запись файла \"%1\" была прервана. Предыдущая версия сохранена: \"").arg(book);
        QStringList ours;
        for (const QString& notice : notices)
            if (notice.startsWith(lead))
                ours << notice;
        QCOMPARE(ours.size(), 1);
        // The path starts after the lead; chopped(2) drops the closing quote and the one character
        // after it.
        copy = ours.first().mid(lead.size()).chopped(2);
        QVERIFY(copy.startsWith(QDir(home.path()).filePath(QStringLiteral(".cache/verbonik/"))));
        QVERIFY(copy.endsWith(QStringLiteral("/книга.txt")));
        QFile kept(copy);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The kept copy holds the text from before the interrupted write.
        QCOMPARE(kept.readAll(), QByteArray("прежний текст"));
    }
    // Told once: the copy stays where the notice said.
    ProgramUnderTest again(home.path(), programFolder.path());
    Form1->show();
    for (const QString& notice : again.prompts.texts(QStringLiteral("notice")))
        QVERIFY(!notice.startsWith(QStringLiteral("Запись файла")));
    // The copy is not removed once the notice has been shown.
    QVERIFY(QFile::exists(copy));
}

void MainWindowTest::guideIsShownOfflineWithItsPictures()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->GuideMenuItem->trigger();
    // The guide is found as a child of Form1, not through a global pointer.
    auto* guide = Form1->findChild<GuideWindow*>();
    QVERIFY(guide != nullptr && guide->isVisible());
    QVERIFY(!guide->isModal());
    QCOMPARE(guide->windowTitle(), QStringLiteral("Руководство"));
    const QString text = guide->browser()->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Как подготовить книгу")), qPrintable(text.left(80)));
    for (const QString& step : {QStringLiteral("Открыть книгу"), QStringLiteral("Найти омографы"),
                                QStringLiteral("Проверить омографы"), QStringLiteral("Сохранить работу"),
                                QStringLiteral("Словари произношения PLS"), QStringLiteral("Фонемы и части"),
                                QStringLiteral("Очистка текста")})
        QVERIFY2(text.contains(step), qPrintable(step));
    // Every picture the guide names comes with the program.
    int pictures = 0;
    // The loop walks every block and fragment of the browser's document and counts the image
    // fragments.
    for (QTextBlock block = guide->browser()->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isImageFormat()) {
                const QString name = fragment.fragment().charFormat().toImageFormat().name();
                // The image name is resolved through the document's own resources, so nothing is
                // fetched from outside.
                const QVariant image = guide->browser()->document()->resource(QTextDocument::ImageResource, QUrl(name));
                // The resource may be held as a QImage or as a QPixmap, so either one counts.
                QVERIFY2(!image.value<QImage>().isNull() || !image.value<QPixmap>().isNull(), qPrintable(name));
                ++pictures;
            }
    // Exactly three pictures are expected.
    QCOMPARE(pictures, 3);
    // Asked for again, the same window comes forward.
    Form1->GuideMenuItem->trigger();
    // A second trigger must raise the existing window, not create another.
    QCOMPARE(Form1->findChildren<GuideWindow*>().size(), 1);
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
