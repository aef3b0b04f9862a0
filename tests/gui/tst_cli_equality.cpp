// verbonik-cli and the window on the same book: the files they write are the same bytes.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "cleanup/TListForm.h"
#include "cleanup/TWordsListForm.h"
#include "settings/TForm2.h"
#include "speech/TContentsForm.h"
#include "speech/TNotesForm.h"
#include "speech/TForm3.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Each entry is queued as the second element of a save answer, next to the path, which is how
// ScriptedPrompts hands back the filter entry chosen in a save dialog; the entry decides how the
// window encodes the text it writes.
const QString Auto = QStringLiteral("Текстовые файлы (автоопределение) (*.txt)");
const QString Utf8 = QStringLiteral("Текстовые файлы (UTF8) (*.txt)");

// A missing file yields a placeholder that names its path rather than an empty array, so two
// missing outputs with different paths never compare equal, and a failed QCOMPARE shows which file
// was absent.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(no file " + QFile::encodeName(path) + ")";
    return file.readAll();
}

// The folder macro and the slash are joined at compile time; only the name is appended at run
// time.
QString fixture(const QString& name)
{
    return QStringLiteral(VERBONIK_FIXTURES_DIR "/") + name;
}

// Runs verbonik-cli in `folder`; fails the test unless it ends with 0.
void cli(const QString& folder, const QStringList& arguments)
{
    // The working directory is set to `folder` so that the relative `-o` outputs in the callers'
    // arguments land beside the window's files.
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VERBONIK_CLI), arguments);
    // The process gets up to 60000 ms; a start failure or a timeout makes waitForFinished return
    // false. QVERIFY returns only from this helper, so the calling test goes on, but the failure
    // is already recorded.
    QVERIFY(process.waitForFinished(60000));
    // On a non-zero exit the process's standard error becomes the failure message.
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}

// The fixture book converted to the text "книга.txt" in `folder`, with `change` made to its
// bytes; returns the path, and the bytes in `text`.
QString changedBook(const QString& folder, const std::function<void(QByteArray&)>& change, QByteArray& text)
{
    // The book is first converted by the command-line program, so window and command start from
    // the same text file.
    cli(folder, {QStringLiteral("convert"), fixture(QStringLiteral("book.fb2")), QStringLiteral("-o"), QStringLiteral("книга.txt")});
    const QString book = QDir(folder).filePath(QStringLiteral("книга.txt"));
    text = bytesOf(book);
    // `text` holds the changed bytes; callers compare the command's output against it to show that
    // the command changed something.
    change(text);
    QFile file(book);
    // If the file cannot be opened, nothing is written and no failure is reported, and the book
    // keeps the unchanged conversion.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
    return book;
}

// The files of `folder` whose names match `pattern`, in name order, with their bytes.
QList<QPair<QString, QByteArray>> filesOf(const QString& folder, const QString& pattern)
{
    QList<QPair<QString, QByteArray>> files;
    // QDir::Files leaves out folders, and QDir::Name sorts by name, so two lists built from
    // different folders compare pair by pair with QCOMPARE.
    for (const QString& name : QDir(folder).entryList({pattern}, QDir::Files, QDir::Name))
        files.append({name, bytesOf(QDir(folder).filePath(name))});
    return files;
}

} // namespace

// Each slot runs one action in the window of a ProgramUnderTest, answering its prompts and dialogs
// from queues, then runs the command-line program with matching arguments in the same folder and
// compares the bytes written.
class CliEqualityTest : public QObject {
    Q_OBJECT

private slots:
    void convertWritesWhatOpenAndSaveAsWrite_data();
    void convertWritesWhatOpenAndSaveAsWrite();
    void searchWritesTheWindowsFoundList_data();
    void searchWritesTheWindowsFoundList();
    void phonemesAndSplitWriteTheWindowsParts_data();
    void phonemesAndSplitWriteTheWindowsParts();
    void indexWritesTheWindowsIndexFile();
    void cleanUpsWriteTheWindowsText_data();
    void cleanUpsWriteTheWindowsText();
    void namesWriteTheWindowsList();
    void contentsWritesTheWindowsParts();
    void wordRewritesWriteTheWindowsText_data();
    void wordRewritesWriteTheWindowsText();
    void notesWriteTheWindowsText_data();
    void notesWriteTheWindowsText();
};

// Four rows: the fb2 fixture and the Windows-1251 text, each saved through both filter entries,
// with `to` giving the matching --to value for the command.
void CliEqualityTest::convertWritesWhatOpenAndSaveAsWrite_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("to");
    const QByteArray fb2 = bytesOf(fixture(QStringLiteral("book.fb2")));
    QTest::newRow("fb2, UTF8") << QStringLiteral("книга.fb2") << fb2 << Utf8 << QStringLiteral("utf8");
    QTest::newRow("fb2, auto") << QStringLiteral("книга.fb2") << fb2 << Auto << QStringLiteral("auto");
    // A Windows-1251 text with CR LF, no-break spaces, ellipses and a line longer than 1024
    // characters; "автоопределение" keeps it in Windows-1251.
    QByteArray ansi = "\xCC\xF3\xEA\xE0\xA0\xE1\xFB\xEB\xE0\x85 \xE4\xE0,-\xED\xE5\xF2?...\r\n";
    // Each chunk is 7 single-byte characters, so 300 of them make a line of 2100 characters, well
    // above 1024.
    for (int i = 0; i < 300; ++i)
        ansi += "\xE7\xE0\xEC\xEE\xEA, ";
    // The long line ends with CR LF like the first one.
    ansi += "\r\n";
    QTest::newRow("windows-1251, auto") << QStringLiteral("книга.txt") << ansi << Auto << QStringLiteral("auto");
    QTest::newRow("windows-1251, UTF8") << QStringLiteral("книга.txt") << ansi << Utf8 << QStringLiteral("utf8");
}

void CliEqualityTest::convertWritesWhatOpenAndSaveAsWrite()
{
    QFETCH(QString, book);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, entry);
    QFETCH(QString, to);
    ProgramUnderTest program;
    Form1->show();
    // The book is written under the row's name into the program's current folder, and that same
    // path is handed to the command.
    const QString path = program.writeFile(book, bytes);
    Form1->OpenFile(path);
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("окно.txt"));
    // The answer is queued before the menu action, because the save dialog is asked while the
    // action runs.
    program.prompts.answers.enqueue(QStringList{saved, entry});
    Form1->SaveAsFileMenuItem->trigger();

    cli(program.currentFolder(), {QStringLiteral("convert"), path, QStringLiteral("--to"), to, QStringLiteral("-o"),
                                  QStringLiteral("cli.txt")});
    // Both outputs are in the current folder, so the comparison covers the encoding and line
    // endings chosen by the entry and by --to.
    QCOMPARE(bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("cli.txt"))), bytesOf(saved));
}

void CliEqualityTest::searchWritesTheWindowsFoundList_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("one pass") << QStringLiteral("one-pass");
    QTest::newRow("two passes") << QStringLiteral("two-pass");
    QTest::newRow("all") << QStringLiteral("all");
}

void CliEqualityTest::searchWritesTheWindowsFoundList()
{
    QFETCH(QString, mode);
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("книга.fb2"), bytesOf(fixture(QStringLiteral("book.fb2"))));
    Form1->OpenFile(book);
    // Each menu action stands for one --mode value of the command; any other mode runs the "all"
    // search.
    if (mode == QStringLiteral("one-pass"))
        Form1->SearchOnePassMenuItemClick();
    else if (mode == QStringLiteral("two-pass"))
        Form1->SearchTwoPassMenuItemClick();
    else
        Form1->SearchAllMenuItemClick();
    // More than five records ensures the comparison is not between two near-empty lists.
    QVERIFY(Form1->Table1.recordCount() > 5);
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("окно.omo"));
    // HomographSave writes straight to the given path, so no save answer is queued.
    Form1->HomographSave(saved);

    // The command is given the homograph list from the data folder with -l.
    cli(program.currentFolder(), {QStringLiteral("search"), book, QStringLiteral("-l"),
                                  QStringLiteral(VERBONIK_DATA_DIR "/Homographs.hmg"), QStringLiteral("--mode"), mode,
                                  QStringLiteral("-o"), QStringLiteral("cli.omo")});
    QCOMPARE(bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("cli.omo"))), bytesOf(saved));
}

void CliEqualityTest::phonemesAndSplitWriteTheWindowsParts_data()
{
    // `split` mirrors the window's split check box and the command's --size or --whole;
    // `throughText` makes both start from a converted text instead of the fb2.
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("throughText");
    QTest::newRow("parts of 5 kB") << true << false;
    QTest::newRow("whole") << false << false;
    // convert | phonemes | split against the window opening the converted text.
    QTest::newRow("parts, from the converted text") << true << true;
}

void CliEqualityTest::phonemesAndSplitWriteTheWindowsParts()
{
    QFETCH(bool, split);
    QFETCH(bool, throughText);
    ProgramUnderTest program;
    const QString folder = program.currentFolder();
    const QString dictionary =
        program.writeFile(QStringLiteral("словарь.pls"), bytesOf(fixture(QStringLiteral("dictionary.pls"))));
    // The dictionary list is set before the window shows, so the phoneme replacement finds the
    // same dictionary the command gets with -d.
    Form2->List2 = {QFile::encodeName(dictionary).toStdString()};
    Form1->show();
    QString book = program.writeFile(QStringLiteral("книга.fb2"), bytesOf(fixture(QStringLiteral("book.fb2"))));
    // The convert writes книга.txt into the folder, and from then on both window and command work
    // from that file.
    if (throughText) {
        cli(folder, {QStringLiteral("convert"), book, QStringLiteral("-o"), QStringLiteral("книга.txt")});
        book = QDir(folder).filePath(QStringLiteral("книга.txt"));
    }
    Form1->OpenFile(book);
    // The folder is created first so the path chosen in the window's save dialog lies in an
    // existing folder.
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("окно")));
    const QString chosen = QDir(folder).filePath(QStringLiteral("окно/части.txt"));
    // The handler runs while Form3 is open, inside the menu action, so capturing by reference is
    // sound; the path is queued before the button click so any file dialog the click opens finds
    // it.
    program.prompts.dialogs.enqueue([&](QDialog*) {
        program.prompts.answers.enqueue(chosen);
        Form3->SplitCheckBox->setChecked(split);
        // The size 5 matches `--size 5` given to the split command.
        Form3->SizeSpinEdit->setValue(5);
        Form3->SaveBitBtn->click();
        return Form3->result();
    });
    Form1->ReplacePLSWordsMenuItem->trigger();

    // The command side runs phonemes and split as two steps through фонемы.txt; split writes its
    // parts into the "cli" subfolder.
    cli(folder, {QStringLiteral("phonemes"), book, QStringLiteral("-d"), dictionary, QStringLiteral("-o"),
                 QStringLiteral("фонемы.txt")});
    QStringList splitArguments = {QStringLiteral("split"), QStringLiteral("фонемы.txt"), QStringLiteral("--name"),
                                  QStringLiteral("части.txt"), QStringLiteral("-o"), QStringLiteral("cli")};
    splitArguments += split ? QStringList{QStringLiteral("--size"), QStringLiteral("5")} : QStringList{QStringLiteral("--whole")};
    cli(folder, splitArguments);

    const auto window = filesOf(QDir(folder).filePath(QStringLiteral("окно")), QStringLiteral("части_*.txt"));
    // With a size of 5 the book gives two parts; whole, it gives one.
    QCOMPARE(window.size(), split ? 2 : 1);
    // Names and bytes of every part must match, so both the numbering of the parts and their
    // contents are checked.
    QCOMPARE(filesOf(QDir(folder).filePath(QStringLiteral("cli")), QStringLiteral("части_*.txt")), window);
}

void CliEqualityTest::indexWritesTheWindowsIndexFile()
{
    ProgramUnderTest program;
    const QString dictionary =
        program.writeFile(QStringLiteral("словарь.pls"), bytesOf(fixture(QStringLiteral("dictionary.pls"))));
    // A second, one-lexeme dictionary makes the index cover more than one file.
    const QString samples = program.writeFile(
        QStringLiteral("второй.pls"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lexicon version=\"1.0\" "
        "xmlns=\"http://www.w3.org/2005/01/pronunciation-lexicon\" alphabet=\"x-sampa\" xml:lang=\"ru\">\n"
        "<lexeme><grapheme>замок</grapheme><phoneme>\"z a m o k</phoneme></lexeme>\n</lexicon>\n");
    // The window's list is in the same order as the command's arguments.
    Form2->List2 = {QFile::encodeName(dictionary).toStdString(), QFile::encodeName(samples).toStdString()};
    Form1->show();
    // The index is built before it is saved; the save writes IndexPLS.index into the program
    // folder, not the current one.
    Form1->IndexDicMenuItem->trigger();
    Form1->SaveIndexPLSMenuItem->trigger();
    const QString saved = QDir(program.programFolder()).filePath(QStringLiteral("IndexPLS.index"));
    QVERIFY(QFileInfo::exists(saved));

    cli(program.currentFolder(), {QStringLiteral("index"), dictionary, samples, QStringLiteral("-o"),
                                  QStringLiteral("cli.index")});
    QCOMPARE(bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("cli.index"))), bytesOf(saved));
}

void CliEqualityTest::cleanUpsWriteTheWindowsText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options");
    // The "indent" row passes `--by indent`; the other two rows pass no options.
    QTest::newRow("hyphens") << QStringLiteral("hyphens") << QStringList();
    QTest::newRow("paragraphs") << QStringLiteral("paragraphs") << QStringList();
    QTest::newRow("paragraphs by indent") << QStringLiteral("paragraphs")
                                          << QStringList{QStringLiteral("--by"), QStringLiteral("indent")};
}

void CliEqualityTest::cleanUpsWriteTheWindowsText()
{
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    ProgramUnderTest program;
    Form1->show();
    // The book's text with words broken at line ends, as scanned books have them.
    QByteArray text;
    // The replacements put words broken at line ends into the converted text; QByteArray::replace
    // changes every occurrence, not only the first.
    const QString book = changedBook(program.currentFolder(), [](QByteArray& bytes) {
        bytes.replace("мельница. Мельник", "мель-\nница. Мель\xC2\xAD\n  ник").replace("1 ", "1-\n2 ");
    }, text);

    Form1->OpenFile(book);
    // hyphens maps to NoWrapMenuItem, plain paragraphs to AbzacMenuItem, and paragraphs by indent
    // to SeperateParagraphMenuItem.
    if (command == QStringLiteral("hyphens"))
        Form1->NoWrapMenuItem->trigger();
    else if (options.isEmpty())
        Form1->AbzacMenuItem->trigger();
    else
        Form1->SeperateParagraphMenuItem->trigger();
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("окно.txt"));
    program.prompts.answers.enqueue(QStringList{saved, Utf8});
    Form1->SaveAsFileMenuItem->trigger();

    // The options go after the shared arguments, so only the "indent" row differs from the other
    // paragraphs row.
    cli(program.currentFolder(),
        QStringList{command, book, QStringLiteral("--to"), QStringLiteral("utf8"), QStringLiteral("-o"), QStringLiteral("cli.txt")} +
            options);
    const QByteArray written = bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("cli.txt")));
    // Proves the command changed the text; otherwise the equality could hold between two untouched
    // copies.
    QVERIFY(written != text);
    QCOMPARE(written, bytesOf(saved));
}

void CliEqualityTest::namesWriteTheWindowsList()
{
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("книга.fb2"), bytesOf(fixture(QStringLiteral("book.fb2"))));
    Form1->OpenFile(book);
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("окно.txt"));
    // The path is queued inside the handler, before BitBtn1 is clicked, so a file dialog opened by
    // the click finds its answer.
    program.prompts.dialogs.enqueue([&](QDialog*) {
        program.prompts.answers.enqueue(saved);
        ListForm->BitBtn1->click();
        return ListForm->result();
    });
    Form1->NameListMenuItem->trigger();

    cli(program.currentFolder(), {QStringLiteral("names"), book, QStringLiteral("-o"), QStringLiteral("cli.txt")});
    // Requiring a known name keeps an empty list from matching another empty list.
    QVERIFY(bytesOf(saved).contains("Варя\n"));
    QCOMPARE(bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("cli.txt"))), bytesOf(saved));
}

void CliEqualityTest::contentsWritesTheWindowsParts()
{
    ProgramUnderTest program;
    const QString folder = program.currentFolder();
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("книга.fb2"), bytesOf(fixture(QStringLiteral("book.fb2"))));
    Form1->OpenFile(book);
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("окно")));
    const QString chosen = QDir(folder).filePath(QStringLiteral("окно/книга.txt"));
    program.prompts.dialogs.enqueue([&](QDialog*) {
        // "* * *" (row 4) does not begin a part; a pause of 700 ms after each heading.
        ContentsForm->ContentsCheckListBox->item(3)->setCheckState(Qt::Unchecked);
        ContentsForm->PauseCheckBox->setChecked(true);
        ContentsForm->PauseSpinEdit->setValue(700);
        program.prompts.answers.enqueue(chosen);
        // The handler accepts without pressing any button; the path it queues is taken by the save
        // dialog asked after the form closes.
        return int(QDialog::Accepted);
    });
    Form1->ContentsMenuItem->trigger();

    cli(folder, {QStringLiteral("contents"), book, QStringLiteral("--only"), QStringLiteral("1,2,3,5"),
                 QStringLiteral("--pause"), QStringLiteral("700"), QStringLiteral("--name"), QStringLiteral("книга.txt"),
                 QStringLiteral("-o"), QStringLiteral("cli")});
    const auto window = filesOf(QDir(folder).filePath(QStringLiteral("окно")), QStringLiteral("книга_*.txt"));
    // Five entries minus the one unchecked give four parts.
    QCOMPARE(window.size(), 4);
    QCOMPARE(filesOf(QDir(folder).filePath(QStringLiteral("cli")), QStringLiteral("книга_*.txt")), window);
}

void CliEqualityTest::wordRewritesWriteTheWindowsText_data()
{
    // For the "all" rows, the command is first run without --replace to write list.txt, which is
    // then handed back with --words.
    QTest::addColumn<QStringList>("arguments");
    // "Выбрать все" is the whole list the command gives, handed back with --words.
    QTest::newRow("foreign, all") << QStringList{QStringLiteral("foreign"), QStringLiteral("--replace"),
                                                 QStringLiteral("--words"), QStringLiteral("list.txt")};
    QTest::newRow("foreign, mixed") << QStringList{QStringLiteral("foreign"), QStringLiteral("--replace")};
    QTest::newRow("spaced, all") << QStringList{QStringLiteral("spaced"), QStringLiteral("--replace"),
                                                QStringLiteral("--words"), QStringLiteral("list.txt")};
    QTest::newRow("spaced") << QStringList{QStringLiteral("spaced"), QStringLiteral("--replace")};
}

void CliEqualityTest::wordRewritesWriteTheWindowsText()
{
    QFETCH(QStringList, arguments);
    ProgramUnderTest program;
    Form1->show();
    // The book's text with Latin look-alikes typed into Russian words, a foreign word and
    // letter-spaced words.
    QByteArray text;
    const QString book = changedBook(program.currentFolder(), [](QByteArray& bytes) {
        bytes.replace("Варя", "Bapя").replace("Мельник", "Meльник").replace("купец", "купeц Paris")
            .replace("старый ключ", "с т а р ы й  ключ").replace("Зима пришла", "З и м а пришла");
    }, text);

    Form1->OpenFile(book);
    // Only the "foreign, mixed" row selects by the mixed button; every other row selects the whole
    // list, matching --words with the full list or, for "spaced", the command's default.
    const bool mixedOnly = arguments.first() == QStringLiteral("foreign") && !arguments.contains(QStringLiteral("--words"));
    program.prompts.dialogs.enqueue([&](QDialog*) {
        if (mixedOnly)
            WordsListForm->SelectMixedButton->click();
        else
            WordsListForm->SelectAllCheckBox->setChecked(true);
        WordsListForm->YesButton->click();
        return WordsListForm->result();
    });
    // "foreign" maps to ReplacenotRussianMenuItem and "spaced" to SearchBadWordsMenuItem.
    if (arguments.first() == QStringLiteral("foreign"))
        Form1->ReplacenotRussianMenuItem->trigger();
    else
        Form1->SearchBadWordsMenuItem->trigger();
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("окно.txt"));
    program.prompts.answers.enqueue(QStringList{saved, Utf8});
    Form1->SaveAsFileMenuItem->trigger();

    // The same command without --replace writes the list that the next run reads with --words.
    if (arguments.contains(QStringLiteral("--words")))
        cli(program.currentFolder(), {arguments.first(), book, QStringLiteral("-o"), QStringLiteral("list.txt")});
    // The row's arguments come first, so the command name leads and the book follows its flags.
    cli(program.currentFolder(), arguments + QStringList{book, QStringLiteral("--to"), QStringLiteral("utf8"),
                                                         QStringLiteral("-o"), QStringLiteral("cli.txt")});
    const QByteArray written = bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("cli.txt")));
    // As in the clean-ups, this shows the rewrite changed something before the outputs are
    // compared.
    QVERIFY(written != text);
    QCOMPARE(written, bytesOf(saved));
}

void CliEqualityTest::notesWriteTheWindowsText_data()
{
    // `style` selects both the radio button in the notes form and the --style value;
    // `removeSection` answers the second question and adds --remove-section.
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("removeSection");
    QTest::newRow("style 1, section kept") << 1 << false;
    QTest::newRow("style 3, section removed") << 3 << true;
}

void CliEqualityTest::notesWriteTheWindowsText()
{
    QFETCH(int, style);
    QFETCH(bool, removeSection);
    ProgramUnderTest program;
    Form1->show();
    const QString book = program.writeFile(QStringLiteral("книга.fb2"), bytesOf(fixture(QStringLiteral("book.fb2"))));
    Form1->OpenFile(book);
    // Answers and dialogs are separate queues, so only the order inside each matters: the first
    // boolean goes to the insert question and the second to the removal question.
    program.prompts.answers.enqueue(true);  // "Найдено примечаний: 1. Вставить в текст?"
    program.prompts.dialogs.enqueue([&](QDialog*) {
        (style == 1 ? NotesForm->Style1 : NotesForm->Style3)->setChecked(true);
        return int(QDialog::Accepted);
    });
    program.prompts.answers.enqueue(removeSection);  // "Удалить раздел примечаний из текста?"
    Form1->NotesMenuItem->trigger();
    const QString saved = QDir(program.currentFolder()).filePath(QStringLiteral("окно.txt"));
    program.prompts.answers.enqueue(QStringList{saved, Utf8});
    Form1->SaveAsFileMenuItem->trigger();

    QStringList arguments = {QStringLiteral("notes"), book, QStringLiteral("--style"), QString::number(style),
                             QStringLiteral("--to"), QStringLiteral("utf8"), QStringLiteral("-o"), QStringLiteral("cli.txt")};
    // The flag is added only when the window was told to remove the section, so both sides do the
    // same.
    if (removeSection)
        arguments.append(QStringLiteral("--remove-section"));
    cli(program.currentFolder(), arguments);
    // Requiring text from the note shows the note was inserted before the outputs are compared.
    QVERIFY(bytesOf(saved).contains("петли двери"));
    QCOMPARE(bytesOf(QDir(program.currentFolder()).filePath(QStringLiteral("cli.txt"))), bytesOf(saved));
}

// QTEST_MAIN creates the application and runs each private slot in turn, once per row of its data
// function.
QTEST_MAIN(CliEqualityTest)
#include "tst_cli_equality.moc"
