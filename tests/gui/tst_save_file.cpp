// "Сохранить как..." and "Сохранить".
#include "app/Forms.h"
#include "app/TForm1.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each filter string is queued with a path as the save dialog's answer, and the entry picked
// decides the encoding written, as the rows of entriesChooseTheEncoding show.
const QString Auto = QStringLiteral("Текстовые файлы (автоопределение) (*.txt)");
const QString Ansi = QStringLiteral("Текстовые файлы (ANSI) (*.txt)");
const QString Utf8 = QStringLiteral("Текстовые файлы (UTF8) (*.txt)");

// Reads the whole file as raw bytes; if the file cannot be opened, readAll returns an empty array,
// so a missing file compares as empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// These are windows-1251 bytes. They serve both as an opened document and as the expected output
// of the ANSI entry.
const QByteArray Privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет"

// Root may write anything: while this lives, the program works as the user nobody, owner of
// `folder` and its files (and every folder above it may be passed through).
class AsOrdinaryUser {
public:
    // Acts only when the effective user is root, because root may write a read-only file anyway.
    // It adds the search bits for group and others (0011) to each folder above `folder` and keeps
    // their other mode bits, so user 65534 can reach the files.
    explicit AsOrdinaryUser(const QString& folder)
    {
        if (::geteuid() != 0)
            return;
        // The walk stops before the filesystem root, so the root folder's mode is never touched.
        for (QDir up(folder); !up.isRoot(); up.cdUp()) {
            struct stat info {};
            ::stat(QFile::encodeName(up.path()).constData(), &info);
            ::chmod(QFile::encodeName(up.path()).constData(), (info.st_mode & 07777) | 0011);
        }
        // Hidden files are included, so every file already in the folder and the folder itself
        // belong to 65534 before privileges drop.
        const QDir owned(folder);
        for (const QString& name : owned.entryList(QDir::Files | QDir::Hidden))
            ::chown(QFile::encodeName(owned.filePath(name)).constData(), 65534, 65534);
        ::chown(QFile::encodeName(folder).constData(), 65534, 65534);
        // The group changes before the user, since a process that is no longer root could not
        // change its effective group. dropped_ is true only when both calls succeed.
        dropped_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    // Runs when the scope in the test ends, so root is back before the test checks its results. If
    // root cannot be regained, qFatal aborts, because the later tests would otherwise run with
    // fewer rights.
    ~AsOrdinaryUser()
    {
        if (dropped_ && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("the test could not become root again");
    }

private:
    // Stays false when the test is not root or the drop failed, so the destructor then does
    // nothing.
    bool dropped_ = false;
};

} // namespace

// Each slot builds its own ProgramUnderTest and drives the global Form1 through menu actions, and
// the dialog answers are queued beforehand in program.prompts.
class SaveFileTest : public QObject {
    Q_OBJECT

private slots:
    void saveAsKeepsTheDocumentsEncodingAndSaveReusesIt();
    void entriesChooseTheEncoding_data();
    void entriesChooseTheEncoding();
    void savingFromTheHomographPageWritesTheReplacements();
    void failedSaveIsReportedAndTheStatusKept();
    void aReadOnlyFileIsRefusedAndSaveAsOffered();
    void saveDialogsStartWhereTheBookIs();
};

void SaveFileTest::saveAsKeepsTheDocumentsEncodingAndSaveReusesIt()
{
    ProgramUnderTest program;
    Form1->show();
    // The opened bytes hold a CRLF line break, and the saved copy holds LF only. The Auto entry
    // keeps the windows-1251 encoding the document was opened in.
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), Privet1251 + "\r\n\xC4\xE0"));
    QVERIFY(!Form1->SaveFileMenuItem->isEnabled());

    const QString path = program.currentFolder() + QStringLiteral("/copy.txt");
    program.prompts.answers.enqueue(QStringList{path, Auto});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), Privet1251 + "\n\xC4\xE0");
    QCOMPARE(Form1->status(), QStringLiteral("Файл ") + path + QStringLiteral(" сохранен."));
    QVERIFY(Form1->SaveFileMenuItem->isEnabled());
    // The name of the found list follows the name the text was saved under, with the .omo
    // extension.
    QCOMPARE(Form1->FoundListFileName, QStringLiteral("copy.omo"));

    // "Сохранить" writes the view again, asking nothing.
    Form1->ViewText->setPlainText(QStringLiteral("Да"));
    Form1->SaveFileMenuItem->trigger();
    // "Да" is written as two windows-1251 bytes, the encoding remembered from the Save As.
    QCOMPARE(bytesOf(path), QByteArray("\xC4\xE0"));
    // The count of save dialogs stays at one, which shows that "Сохранить" reused the remembered
    // path.
    QCOMPARE(program.prompts.texts("save").size(), 1);

    // Opening another file forgets the saved path, so "Сохранить" is disabled again.
    Form1->OpenFile(program.writeFile(QStringLiteral("other.txt"), "x"));
    QVERIFY(!Form1->SaveFileMenuItem->isEnabled());
}

// Each row gives the bytes opened, the filter entry chosen, and the bytes expected on disk. Auto
// keeps the UTF-8 mark of the source, ANSI converts the text and drops the mark, and UTF8 from
// windows-1251 writes the text with no mark.
void SaveFileTest::entriesChooseTheEncoding_data()
{
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("utf-8 with mark, UTF8") << QByteArray("\xEF\xBB\xBF" "Привет") << Utf8
                                           << QByteArray("\xEF\xBB\xBF" "Привет");
    QTest::newRow("utf-8 with mark, ANSI") << QByteArray("\xEF\xBB\xBF" "Привет") << Ansi << Privet1251;
    QTest::newRow("utf-8 with mark, auto") << QByteArray("\xEF\xBB\xBF" "Привет") << Auto
                                           << QByteArray("\xEF\xBB\xBF" "Привет");
    QTest::newRow("windows-1251, UTF8") << Privet1251 << Utf8 << QByteArray("Привет");
}

void SaveFileTest::entriesChooseTheEncoding()
{
    QFETCH(QByteArray, opened);
    QFETCH(QString, entry);
    QFETCH(QByteArray, written);
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), opened));
    const QString path = program.currentFolder() + QStringLiteral("/saved.txt");
    program.prompts.answers.enqueue(QStringList{path, entry});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), written);
}

void SaveFileTest::savingFromTheHomographPageWritesTheReplacements()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "Старый замок."));
    Form1->ShowHomographsMenuItem->trigger();
    // The homograph page is current here, and the saved bytes match FileText, which shows that
    // Save As writes FileText while that page is shown.
    Form1->FileText = "Старый зАмок.";  // as a replacement leaves it
    const QString path = program.currentFolder() + QStringLiteral("/saved.txt");
    program.prompts.answers.enqueue(QStringList{path, Utf8});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), QByteArray("Старый зАмок."));
    // After saving, the file page is current again.
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->FileTabSheet);
}

void SaveFileTest::failedSaveIsReportedAndTheStatusKept()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "текст"));
    const QString status = Form1->status();
    // The folder "нет" does not exist, so the write fails. The test expects exactly one error
    // prompt and an unchanged status.
    program.prompts.answers.enqueue(QStringList{program.currentFolder() + QStringLiteral("/нет/такой.txt"), Utf8});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(program.prompts.texts("error").size(), 1);
    QCOMPARE(Form1->status(), status);
    QVERIFY(Form1->isVisible());
}

void SaveFileTest::aReadOnlyFileIsRefusedAndSaveAsOffered()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "новый текст"));
    const QString readOnly = program.writeFile(QStringLiteral("ro.txt"), "прежний");
    // The file is read-only for everyone, but that only holds for the program once AsOrdinaryUser
    // drops root.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString other = program.currentFolder() + QStringLiteral("/другой.txt");
    {
        AsOrdinaryUser user(program.currentFolder());
        // There are three answers in order: the dialog picks the read-only file, the choice prompt
        // answers "Сохранить как...", and a second dialog picks `other`.
        program.prompts.answers.enqueue(QStringList{readOnly, Utf8});
        program.prompts.answers.enqueue(QStringLiteral("Сохранить как..."));
        program.prompts.answers.enqueue(QStringList{other, Utf8});
        Form1->SaveAsFileMenuItem->trigger();
    }
    const QStringList asked = program.prompts.texts(QStringLiteral("choice"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first(), QStringLiteral("Файл \"") + readOnly +
                                QStringLiteral("\" только для чтения: записать его нельзя.\n\nСохранить текст в другой файл?"));
    QCOMPARE(bytesOf(readOnly), QByteArray("прежний"));
    QCOMPARE(bytesOf(other), QByteArray("новый текст"));
    QCOMPARE(Form1->status(), QStringLiteral("Файл ") + other + QStringLiteral(" сохранен."));
    QVERIFY(Form1->SaveFileMenuItem->isEnabled());

    // "Отмена" leaves everything as it was.
    Form1->SaveFileMenuItem->setEnabled(false);
    {
        AsOrdinaryUser user(program.currentFolder());
        program.prompts.answers.enqueue(QStringList{readOnly, Utf8});
        program.prompts.answers.enqueue(QStringLiteral("Отмена"));
        Form1->SaveAsFileMenuItem->trigger();
    }
    QCOMPARE(bytesOf(readOnly), QByteArray("прежний"));
    QVERIFY(!Form1->SaveFileMenuItem->isEnabled());
}

void SaveFileTest::saveDialogsStartWhereTheBookIs()
{
    ProgramUnderTest program;
    Form1->show();
    QDir(program.currentFolder()).mkdir(QStringLiteral("Книги"));
    const QString books = QDir(program.currentFolder()).filePath(QStringLiteral("Книги"));
    const QString book = program.writeFile(QStringLiteral("Книги/Роман.fb2"),
                                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<FictionBook><body><section>"
                                           "<p>Старый замок.</p></section></body></FictionBook>");
    Form1->OpenFile(book);
    // An empty QString answer cancels a dialog, and lastDialog still reports where that dialog was
    // opened.
    const auto lastDialog = [&program] { return program.prompts.shown.last(); };

    // Ctrl+S before any save: "Сохранить как..." proposes a text file beside the book.
    program.prompts.answers.enqueue(QString());
    // The action is found by object name, and it must already be enabled after an open that saved
    // nothing.
    QAction* saveKey = Form1->findChild<QAction*>(QStringLiteral("SaveAsKeyAction"));
    QVERIFY(saveKey != nullptr && saveKey->isEnabled());
    saveKey->trigger();
    QCOMPARE(lastDialog().kind, QStringLiteral("save"));
    QCOMPARE(lastDialog().text, QDir(books).filePath(QStringLiteral("Роман.txt")));

    // The found list: the book's name with .omo, beside it.
    Form1->Table1.append({std::nullopt, "замок", "0", "Старый замок.", 1});
    program.prompts.answers.enqueue(QString());
    QVERIFY(!Form1->HomographSaveMenuItemClick());
    QCOMPARE(lastDialog().text, QDir(books).filePath(QStringLiteral("Роман.omo")));

    // The close question's "Сохранить" saves the text where the book is.
    Form1->ViewText->appendPlainText(QStringLiteral("Новая строка."));
    // "Сохранить" answers the close question and the empty path then cancels its dialog, so close
    // returns false and the window stays open.
    program.prompts.answers.enqueue(QStringLiteral("Сохранить"));
    program.prompts.answers.enqueue(QString());
    QVERIFY(!Form1->close());
    QCOMPARE(lastDialog().kind, QStringLiteral("save"));
    QCOMPARE(lastDialog().text, QDir(books).filePath(QStringLiteral("Роман.txt")));

    // Saved elsewhere, the document is that file from then on.
    QDir(program.currentFolder()).mkdir(QStringLiteral("Готово"));
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("Готово/Роман-ударения.txt"));
    program.prompts.answers.enqueue(QStringList{saved, Utf8});
    // Save As returns true on success, and from then on both dialogs start from the saved file's
    // path and name.
    QVERIFY(Form1->SaveAsFileMenuItemClick());
    program.prompts.answers.enqueue(QString());
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(lastDialog().text, saved);
    program.prompts.answers.enqueue(QString());
    Form1->HomographSaveMenuItemClick();
    QCOMPARE(lastDialog().text, QDir(program.currentFolder()).filePath(QStringLiteral("Готово/Роман-ударения.omo")));

    // "Открывать файлы в папке программы" still sets where the open dialog starts.
    program.prompts.answers.enqueue(QString());
    // The open dialog starts in the program folder, unlike the save dialogs, which start where the
    // document is.
    Form1->OpenFileMenuItem->trigger();
    QCOMPARE(lastDialog().kind, QStringLiteral("open"));
    QCOMPARE(lastDialog().text, program.programFolder());
}

QTEST_MAIN(SaveFileTest)
#include "tst_save_file.moc"
