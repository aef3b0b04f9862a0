// "Открыть" for text files: encodings, the view, the document and the status line.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "speech/TForm3.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTest>

namespace {

// Splits each UTF-16 code unit of text into its two bytes, low byte first when littleEndian; for
// example U+0417 becomes 17 04 little-endian and 04 17 big-endian. No byte order mark is added, so
// the rows that want one put Bom at the front of the text.
QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes;
    for (QChar c : text) {
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

QByteArray windows1251(const QString& text)
{
    // Fixture bytes: the letters of the Russian alphabet sit at 0xC0..0xFF in Windows-1251.
    QByteArray bytes;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // 'А' maps to 0xC0 and 'я', 63 code points later, to 0xFF; '…' gets its own byte, and
        // every other character is cut to its low byte, which leaves ASCII as it is.
        if (u >= u'А' && u <= u'я')
            bytes += static_cast<char>(0xC0 + (u - u'А'));
        else if (u == u'…')
            bytes += '\x85';
        else
            bytes += static_cast<char>(u);
    }
    return bytes;
}

const QString Bom = QStringLiteral("\uFEFF");
// Book is what the file holds and Normalised is what the opened document must hold: "?…" becomes
// "?.." and a space is put after the comma before the dash. Neither ends with a line break.
const QString Book = QStringLiteral("Замок на горе.\nЧто?…\nда,-нет");
const QString Normalised = QStringLiteral("Замок на горе.\nЧто?..\nда, -нет");

} // namespace

class OpenFileTest : public QObject {
    Q_OBJECT

private slots:
    void opensEachEncoding_data();
    void opensEachEncoding();
    void menuCommandAsksWithTheOpenDialog();
    void cancelledDialogChangesNothing();
    void unreadableFileIsReportedAndTheDocumentKept();
    void bytesThatAreNoTextAreRefusedWithTheRule();
    void longLinesArriveCut();
    void fb2BookIsImported();
    void brokenFb2IsReportedAndStillShown();
    void emptyFb2KeepsTheDocument();
};

void OpenFileTest::opensEachEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    // The words column is the word count the status line must report; for Book it is 6 (Замок, на,
    // горе, Что, да, нет).
    QTest::addColumn<int>("words");

    // A final line break stays in the document (only the kind of line end may change).
    QTest::newRow("windows-1251") << windows1251(Book) + "\r\n" << Normalised + "\n" << "ISO-8859-1" << 6;
    // The UTF-8 mark is not stripped: it stays in the document as a leading U+FEFF. The UTF-16
    // rows with a mark expect the same.
    QTest::newRow("utf-8 with mark") << "\xEF\xBB\xBF" + Book.toUtf8() << Bom + Normalised << "UTF8" << 6;
    QTest::newRow("utf-8 without mark") << Book.toUtf8() << Normalised << "utf8" << 6;
    QTest::newRow("utf-16le with mark") << utf16(Bom + Book, true) << Bom + Normalised << "Unicode" << 6;
    QTest::newRow("utf-16be with mark") << utf16(Bom + Book, false) << Bom + Normalised << "Unicode" << 6;
    // UTF-16 without a mark, in either byte order, must still be recognised and captioned
    // "Unicode".
    QTest::newRow("utf-16le without mark") << utf16(Book, true) << Normalised << "Unicode" << 6;
    QTest::newRow("utf-16be without mark") << utf16(Book, false) << Normalised << "Unicode" << 6;
    // Lone CR line ends become LF, and the trailing one is kept as the final line break.
    QTest::newRow("cr line ends") << QByteArray("one\rtwo\r") << "one\ntwo\n" << "utf8" << 2;
    // An empty file opens as an empty document with zero words and the "utf8" caption.
    QTest::newRow("empty") << QByteArray() << QString() << "utf8" << 0;
}

void OpenFileTest::opensEachEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, words);

    ProgramUnderTest program;
    Form1->show();
    // The test sets state that differs from a fresh start so it can see OpenFile reset it: a
    // nonzero MaxCount, earlier prepared lines, and the homographs page as the current page.
    Form1->MaxCount = 12;
    Form3->PreparedLines = {"строки прежнего текста"};
    Form1->ShowHomographsMenuItem->trigger();
    const QString path = program.writeFile(QStringLiteral("книга.txt"), bytes);

    Form1->OpenFile(path);

    // Opening a file switches back to the file page from the homographs page chosen above.
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->FileTabSheet);
    QCOMPARE(Form1->ViewText->toPlainText(), text);
    // The view and FileText must hold the same text.
    QCOMPARE(toQString(Form1->FileText), text);
    QCOMPARE(Form1->EncodingMenuItem->text(), caption);
    QCOMPARE(Form1->MaxCount, 0);
    // The document is the prepared lines; the view-and-save dialog's former lines are gone.
    QVERIFY(Form3->PreparedLines.empty());
    // The list file name comes from the opened file's name with its extension replaced by .omo,
    // without the folder.
    QCOMPARE(Form1->FoundListFileName, QStringLiteral("книга.omo"));
    // Characters are counted as code points through toUcs4, so a BOM counts as one character. In
    // the "cr line ends" row, "one\ntwo\n" gives 8.
    const QString expectedStatus = path + QStringLiteral(". Слов: ") + QString::number(words) +
                                   QStringLiteral(". Символов: ") + QString::number(text.toUcs4().size());
    QCOMPARE(Form1->status(), expectedStatus);
    QVERIFY(Form1->status().contains(QStringLiteral(". \u0421\u043b\u043e\u0432: ")));  // Cyrillic С
    // The busy cursor shown while loading must be gone afterwards.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void OpenFileTest::menuCommandAsksWithTheOpenDialog()
{
    ProgramUnderTest program;
    Form1->show();
    const QString path = program.writeFile(QStringLiteral("a.txt"), "Привет");
    // The queued answer is the path that the scripted open dialog returns.
    program.prompts.answers.enqueue(path);
    Form1->OpenFileMenuItem->trigger();

    QCOMPARE(program.prompts.shown.size(), 1);
    const auto& dialog = program.prompts.shown.first();
    QCOMPARE(dialog.kind, QStringLiteral("open"));
    QCOMPARE(dialog.caption, QStringLiteral("Открыть файл"));
    // The dialog starts in the program's folder.
    QCOMPARE(dialog.text, program.programFolder());
    QCOMPARE(dialog.filter, QStringLiteral("Поддерживаемые форматы (*.txt *.fb2);;Текстовые файлы (*.txt);;"
                                           "Файлы Fb2 (*.fb2);;Все файлы (*)"));
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("Привет"));
}

void OpenFileTest::cancelledDialogChangesNothing()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->ViewText->setPlainText(QStringLiteral("прежний"));
    Form1->MaxCount = 7;
    // An empty answer stands for a cancelled dialog.
    program.prompts.answers.enqueue(QString());
    Form1->OpenFileMenuItem->trigger();
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("прежний"));
    QCOMPARE(Form1->MaxCount, 7);
    // The caption keeps its initial value because no file was read.
    QCOMPARE(Form1->EncodingMenuItem->text(), QStringLiteral("Неопределена"));
}

void OpenFileTest::unreadableFileIsReportedAndTheDocumentKept()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("old.txt"), "прежний текст"));
    const QString status = Form1->status();
    // This path in the current folder is never written, so reading it fails.
    const QString missing = program.currentFolder() + QStringLiteral("/нет.txt");

    program.prompts.answers.enqueue(missing);
    Form1->OpenFileMenuItem->trigger();

    const QStringList errors = program.prompts.texts("error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(missing), qPrintable(errors.first()));
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("прежний текст"));
    QCOMPARE(Form1->FileText, std::string("прежний текст"));
    // The caption is still the one found for old.txt.
    QCOMPARE(Form1->EncodingMenuItem->text(), QStringLiteral("utf8"));
    // The status line still describes the open document.
    QCOMPARE(Form1->status(), status);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void OpenFileTest::bytesThatAreNoTextAreRefusedWithTheRule()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("old.txt"), "прежний текст"));
    // A UTF-8 book with a damaged byte: read as Windows-1251 it would be all mojibake.
    QByteArray damaged = QStringLiteral("Старый замок стоял на холме.").toUtf8();
    // "Старый " is six Cyrillic letters of two UTF-8 bytes each plus a space, 13 bytes in all, so
    // offset 13 is the lead byte of "з". 0xFF there makes the UTF-8 invalid, and the error must
    // name that offset.
    damaged[13] = '\xFF';
    program.prompts.answers.enqueue(program.writeFile(QStringLiteral("damaged.txt"), damaged));
    Form1->OpenFileMenuItem->trigger();
    const QStringList errors = program.prompts.texts("error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("damaged.txt\" не похож на текст: байт по смещению 13 ")),
             qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(QStringLiteral("читается как Windows-1251, только если")), qPrintable(errors.first()));
    QCOMPARE(Form1->FileText, std::string("прежний текст"));
}

void OpenFileTest::longLinesArriveCut()
{
    ProgramUnderTest program;
    Form1->show();
    QString line;
    // The loop appends 19-character chunks until there are at least 3000 characters, all on one
    // line with no break.
    while (line.size() < 3000)
        line += QStringLiteral("слово слово слово, ");
    Form1->OpenFile(program.writeFile(QStringLiteral("long.txt"), line.toUtf8()));
    QVERIFY(Form1->ViewText->blockCount() > 1);
    // Removing the inserted breaks gives the original line back, so cutting only adds line breaks
    // and never loses a character.
    QCOMPARE(Form1->ViewText->toPlainText().remove(QLatin1Char('\n')), line);
}

namespace {

// The FB2 prologue holds a description with author, title and annotation, then opens the body with
// a chapter title. Each test appends its own paragraphs and closing tags.
const QByteArray Fb2Book =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FictionBook>\n<description><title-info>"
    "<author><first-name>Иван</first-name><last-name>Петров</last-name></author><book-title>Книга</book-title>"
    "<annotation><p>Аннотация.</p></annotation></title-info></description>\n<body>\n<title><p>Глава 1</p></title>\n";

QByteArray longParagraph()
{
    QByteArray line = "<p>";
    // size counts bytes. Each chunk is 14 characters and 24 bytes, because each Cyrillic letter
    // takes two bytes. Starting from 3 bytes, 209 chunks reach 5019 bytes, which is 2926
    // characters.
    while (line.size() < 5000)
        line += "Слово, слово. ";
    return line + "</p>\n";
}

} // namespace

void OpenFileTest::fb2BookIsImported()
{
    ProgramUnderTest program;
    Form1->show();
    const QByteArray bytes = Fb2Book + longParagraph() + "</body>\n</FictionBook>";
    // The upper-case .FB2 extension is still imported as FB2.
    Form1->OpenFile(program.writeFile(QStringLiteral("book.FB2"), bytes));

    const QStringList lines = Form1->ViewText->toPlainText().split(QLatin1Char('\n'));
    // Each paragraph is indented by four spaces, and a blank line separates author, title,
    // annotation and chapter title. The first and last names are joined with a space.
    QCOMPARE(lines.mid(0, 7), (QStringList{"    Иван Петров", "", "    Книга", "", "    Аннотация.", "", "    Глава 1"}));
    // Index 8 is the long paragraph of about 2926 characters, which must stay on one line, unlike
    // in a .txt file.
    QVERIFY(lines.at(8).size() > 2500);  // long lines of a book are not cut
    // FB2 import leaves the encoding caption at its initial value.
    QCOMPARE(Form1->EncodingMenuItem->text(), QStringLiteral("Неопределена"));
    // The prepared lines, FileText and the view must all agree after import.
    QCOMPARE(toQString(verbonik::joinLines(Form3->PreparedLines)), Form1->ViewText->toPlainText());
    QCOMPARE(toQString(Form1->FileText), Form1->ViewText->toPlainText());
    QVERIFY(Form1->status().startsWith(program.currentFolder()));
    QVERIFY(program.prompts.shown.isEmpty());
}

void OpenFileTest::brokenFb2IsReportedAndStillShown()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("broken.fb2"),
                                      Fb2Book + "<p>Один</section>\n<p>Два.</p>\n</body>\n</FictionBook>"));
    QCOMPARE(program.prompts.texts("notice"), QStringList{QStringLiteral("Ошибка: файл не является fb2-файлом.")});
    // Despite the notice, the text read so far is shown, including the paragraph after the broken
    // tag.
    QVERIFY(Form1->ViewText->toPlainText().endsWith(QStringLiteral("    Один\n    Два.")));
}

void OpenFileTest::emptyFb2KeepsTheDocument()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("old.txt"), "прежний текст"));
    program.prompts.answers.enqueue(program.writeFile(QStringLiteral("empty.fb2"), QByteArray()));
    Form1->OpenFileMenuItem->trigger();
    // An empty fb2 file gives exactly one error, and the earlier document is kept.
    QCOMPARE(program.prompts.texts("error").size(), 1);
    QCOMPARE(Form1->ViewText->toPlainText(), QStringLiteral("прежний текст"));
    QCOMPARE(Form1->FileText, std::string("прежний текст"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(OpenFileTest)
#include "tst_open_file.moc"
