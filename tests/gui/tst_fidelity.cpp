// The document and the captions stay exactly as they are: separators, final line breaks,
// window titles, very long lines, very many lines, FB2 blank tails.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "app/VerbonikApplication.h"
#include "settings/TForm2.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <csignal>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

const QString Utf8Entry = QStringLiteral("Текстовые файлы (UTF8) (*.txt)");

} // namespace

class FidelityTest : public QObject {
    Q_OBJECT

private slots:
    void lineAndParagraphSeparatorsSurvive();
    void aFinalLineBreakIsWrittenBack();
    void titlesAreTheCaptionsAlone();
    void aFiveMegabyteLineScrollsToItsEnd();
    void veryManyLinesShareParagraphsAndStayExact();
    void theFb2BlankTailIsKept();
};

void FidelityTest::lineAndParagraphSeparatorsSurvive()
{
    ProgramUnderTest program;
    Form1->show();
    const QByteArray text = "один\xE2\x80\xA8два\xE2\x80\xA9три\xC2\xA0четыре";
    const QString path = program.writeFile(QStringLiteral("разделители.txt"), text);
    Form1->OpenFile(path);
    // The no-break space becomes a space on opening, as in every opened text.
    const QByteArray opened = "один\xE2\x80\xA8два\xE2\x80\xA9три четыре";
    QCOMPARE(QByteArray::fromStdString(Form1->FileText), opened);
    QVERIFY2(Form1->status().endsWith(QStringLiteral("Символов: 19")), qPrintable(Form1->status()));
    QCOMPARE(Form1->ViewText->document()->blockCount(), 1);
    const QString copy = program.currentFolder() + QStringLiteral("/копия.txt");
    program.prompts.answers.enqueue(QStringList{copy, Utf8Entry});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(copy), opened);
}

void FidelityTest::aFinalLineBreakIsWrittenBack()
{
    ProgramUnderTest program;
    Form1->show();
    const QString path = program.writeFile(QStringLiteral("книга.txt"), "Первая.\r\nВторая.\r\n");
    Form1->OpenFile(path);
    const QString copy = program.currentFolder() + QStringLiteral("/копия.txt");
    program.prompts.answers.enqueue(QStringList{copy, Utf8Entry});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(copy), QByteArray("Первая.\nВторая.\n"));
}

void FidelityTest::titlesAreTheCaptionsAlone()
{
    // Qt appends a display name to every window title once one is set.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    ProgramUnderTest program;
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Вербоник"));
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Настройки"));
    QCOMPARE(Form2->ColorButton1->accessibleName(), QStringLiteral("Цвет фона"));
    // A write past the file-size limit is an error to report, not the end of the program.
    QVERIFY(std::signal(SIGXFSZ, SIG_IGN) == SIG_IGN);
}

void FidelityTest::aFiveMegabyteLineScrollsToItsEnd()
{
    ProgramUnderTest program;
    Form1->show();
    QByteArray line;
    while (line.size() < (5 << 20))
        line += "слово и ещё слово ";
    line += "КОНЕЦ";
    Form1->OpenFile(program.writeFile(QStringLiteral("строка.txt"), line));
    QCOMPARE(Form1->ViewText->document()->blockCount(), 1);
    // Too long to lay out unwrapped: the view wraps it, whatever the commands ask for.
    QCOMPARE(Form1->ViewText->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QTextCursor end = Form1->ViewText->textCursor();
    end.movePosition(QTextCursor::End);
    Form1->ViewText->setTextCursor(end);
    Form1->ViewText->ensureCursorVisible();
    QApplication::processEvents();
    QVERIFY(Form1->ViewText->verticalScrollBar()->maximum() > 0);
    QVERIFY(Form1->ViewText->viewport()->rect().contains(Form1->ViewText->cursorRect().center()));
    QVERIFY(toQString(Form1->viewText()).endsWith(QStringLiteral("КОНЕЦ")));

    // A document of ordinary lines keeps the commands' choice.
    Form1->OpenFile(program.writeFile(QStringLiteral("обычный.txt"), "Строка.\nЕщё строка."));
    Form1->setViewWrapped(false);
    QCOMPARE(Form1->ViewText->lineWrapMode(), QPlainTextEdit::NoWrap);
}

void FidelityTest::veryManyLinesShareParagraphsAndStayExact()
{
    ProgramUnderTest program;
    Form1->show();
    // Short lines with CR LF ends, blank ones, one holding a U+2028 and one too long to share.
    constexpr int Lines = 150000;
    QByteArray bytes;
    QByteArray expected;
    for (int i = 0; i < Lines; ++i) {
        QByteArray line = i % 1000 == 0 ? QByteArray() : "строка " + QByteArray::number(i);
        if (i == 70001)
            line = QByteArray(3000, 'x');
        if (i == 80001)
            line = "один\xE2\x80\xA8два";
        bytes += line + "\r\n";
        expected += line + "\n";
    }
    Form1->OpenFile(program.writeFile(QStringLiteral("строки.txt"), bytes));
    QCOMPARE(QByteArray::fromStdString(Form1->FileText), expected);
    // Runs of lines share a paragraph of the view, which still holds the document exactly.
    QVERIFY(Form1->ViewText->document()->blockCount() < Lines / 100);
    QCOMPARE(QByteArray::fromStdString(Form1->viewText()), expected);

    // Typing inside a shared paragraph edits that line; Enter there starts a line.
    const QString lineStart = QStringLiteral("строка 100001\n");
    QTextCursor caret = Form1->ViewText->textCursor();
    caret.setPosition(static_cast<int>(toQString(Form1->FileText).indexOf(lineStart)));
    Form1->ViewText->setTextCursor(caret);
    Form1->ViewText->insertPlainText(QStringLiteral("правка"));
    Form1->ViewText->insertPlainText(QStringLiteral("\n"));
    Form1->ShowHomographsMenuItem->trigger();
    expected.replace(lineStart.toUtf8(), "правка\n" + lineStart.toUtf8());
    QCOMPARE(QByteArray::fromStdString(Form1->FileText), expected);

    const QString copy = program.currentFolder() + QStringLiteral("/копия.txt");
    program.prompts.answers.enqueue(QStringList{copy, Utf8Entry});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(copy), expected);
}

void FidelityTest::theFb2BlankTailIsKept()
{
    ProgramUnderTest program;
    Form1->show();
    const QByteArray book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FictionBook>\n<body>\n<p>Текст.</p>\n"
                            "<empty-line/>\n</body>\n</FictionBook>\n";
    Form1->OpenFile(program.writeFile(QStringLiteral("книга.fb2"), book));
    QCOMPARE(toQString(Form1->FileText), QStringLiteral("    Текст.\n"));
}

int main(int argc, char** argv)
{
    VerbonikApplication application(argc, argv);
    FidelityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fidelity.moc"
