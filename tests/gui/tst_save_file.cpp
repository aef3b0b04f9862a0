// "Сохранить как..." and "Сохранить".
#include "app/Forms.h"
#include "app/TForm1.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

const QString Auto = QStringLiteral("Текстовые файлы (автоопределение) (*.txt)");
const QString Ansi = QStringLiteral("Текстовые файлы (ANSI) (*.txt)");
const QString Utf8 = QStringLiteral("Текстовые файлы (UTF8) (*.txt)");

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

const QByteArray Privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет"

} // namespace

class SaveFileTest : public QObject {
    Q_OBJECT

private slots:
    void saveAsKeepsTheDocumentsEncodingAndSaveReusesIt();
    void entriesChooseTheEncoding_data();
    void entriesChooseTheEncoding();
    void savingFromTheHomographPageWritesTheReplacements();
    void failedSaveIsReportedAndTheStatusKept();
};

void SaveFileTest::saveAsKeepsTheDocumentsEncodingAndSaveReusesIt()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), Privet1251 + "\r\n\xC4\xE0"));
    QVERIFY(!Form1->SaveFileMenuItem->isEnabled());

    const QString path = program.currentFolder() + QStringLiteral("/copy.txt");
    program.prompts.answers.enqueue(QStringList{path, Auto});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), Privet1251 + "\n\xC4\xE0");
    QCOMPARE(Form1->status(), QStringLiteral("Файл ") + path + QStringLiteral(" сохранен."));
    QVERIFY(Form1->SaveFileMenuItem->isEnabled());
    QCOMPARE(Form1->FoundListFileName, QStringLiteral("copy.omo"));

    // "Сохранить" writes the view again, asking nothing.
    Form1->ViewText->setPlainText(QStringLiteral("Да"));
    Form1->SaveFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), QByteArray("\xC4\xE0"));
    QCOMPARE(program.prompts.texts("save").size(), 1);

    Form1->OpenFile(program.writeFile(QStringLiteral("other.txt"), "x"));
    QVERIFY(!Form1->SaveFileMenuItem->isEnabled());
}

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
    Form1->FileText = "Старый зАмок.";  // as a replacement leaves it
    const QString path = program.currentFolder() + QStringLiteral("/saved.txt");
    program.prompts.answers.enqueue(QStringList{path, Utf8});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(bytesOf(path), QByteArray("Старый зАмок."));
    QCOMPARE(Form1->PageControl1->currentWidget(), Form1->FileTabSheet);
}

void SaveFileTest::failedSaveIsReportedAndTheStatusKept()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->OpenFile(program.writeFile(QStringLiteral("book.txt"), "текст"));
    const QString status = Form1->status();
    program.prompts.answers.enqueue(QStringList{program.currentFolder() + QStringLiteral("/нет/такой.txt"), Utf8});
    Form1->SaveAsFileMenuItem->trigger();
    QCOMPARE(program.prompts.texts("error").size(), 1);
    QCOMPARE(Form1->status(), status);
    QVERIFY(Form1->isVisible());
}

QTEST_MAIN(SaveFileTest)
#include "tst_save_file.moc"
