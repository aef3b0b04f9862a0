// What the review has done, as the window tells it: the processed mark and the counts of a
// review with sentence starts, the found table that belongs to its text, and the title bar.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "homographs/FoundTableModel.h"
#include "review/FoundListFile.h"
#include "support/FoundGrid.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

const QByteArray SmallList = "\xEF\xBB\xBF" "вина=вИна,винА\nзамок=зАмок,замОк\nмука=мУка,мукА\n";

// A text whose homographs open sentences, stand in capitals, or were stressed already.
const QString SentenceStarts = QStringLiteral(
    "Все молчали. Вина бесполезны.\n"
    "Его вина была ясна.\n"
    "ВИНА ДОКАЗАНА.\n"
    "Старый зАмок стоял.\n"
    "Замок на двери.\n"
    "Мука и мУка.");

QString bookIn(ProgramUnderTest& program, const QString& name, const QString& text)
{
    return program.writeFile(name, text.toUtf8());
}

void openWithList(ProgramUnderTest& program, const QString& text)
{
    program.writeProgramFile(QStringLiteral("Homographs.hmg"), SmallList);
    Form1->show();
    Form1->OpenFile(bookIn(program, QStringLiteral("Книга.txt"), text));
}

QStringList markedPhrases()
{
    return markedRows(FoundTableModel::PhraseColumn);
}

int unprocessedInStatus()
{
    const QRegularExpression count(QStringLiteral("Необработанных омографов в тексте: (\\d+)"));
    const QRegularExpressionMatch match = count.match(Form1->status());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class ReviewStateTest : public QObject {
    Q_OBJECT

private slots:
    void sentenceStartsAreUnprocessedUntilReviewed();
    void theOnePassAndTwoPassSearchesKeepTheirResults();
    void openingAnotherTextAsksOnceAndEmptiesTheTable();
    void aFoundListOfAnotherTextIsTold();
    void handedFilesLoadTheListAfterItsBook();
    void theTitleNamesTheDocumentAndItsChanges();
};

void ReviewStateTest::sentenceStartsAreUnprocessedUntilReviewed()
{
    ProgramUnderTest program;
    openWithList(program, SentenceStarts);
    Form1->SearchAllMenuItem->trigger();

    // Only the stressed occurrences carry the mark; the status counts the others.
    QCOMPARE(markedPhrases(), (QStringList{
                                  "Все молчали. Вина бесполезны.", "Его вина была ясна.", "ВИНА ДОКАЗАНА.",
                                  "✓ Старый зАмок стоял.", "Замок на двери.", "Мука и мУка.", "✓ Мука и мУка.",
                              }));
    QCOMPARE(unprocessedInStatus(), 5);

    // "Удалить обработанные омографы из списка" removes the two reviewed rows only.
    Form1->DeleteHomographsMenuItem->trigger();
    QCOMPARE(markedPhrases(), (QStringList{"Все молчали. Вина бесполезны.", "Его вина была ясна.", "ВИНА ДОКАЗАНА.",
                                           "Замок на двери.", "Мука и мУка."}));
    QCOMPARE(Form1->status(), QStringLiteral("Необработано: 5"));

    // A variant written over a sentence start keeps its capital; over capitals, the capitals.
    Form1->Table1.first();
    Form1->OmographList->setCurrentRow(1);
    Form1->ActionReplace->trigger();
    QVERIFY2(Form1->FileText.find("Все молчали. ВИна бесполезны.") != std::string::npos, Form1->FileText.c_str());
    Form1->Table1.moveTo(2);
    Form1->OmographList->setCurrentRow(2);
    Form1->ActionReplace->trigger();
    QVERIFY(Form1->FileText.find("ВИНА ДОКАЗАНА.") != std::string::npos);
    QCOMPARE(markedPhrases(), (QStringList{"✓ Все молчали. ВИна бесполезны.", "Его вина была ясна.",
                                           "✓ ВИНА ДОКАЗАНА.", "Замок на двери.", "Мука и мУка."}));
    QCOMPARE(unprocessedInStatus(), 3);

    Form1->DeleteHomographsMenuItem->trigger();
    QCOMPARE(markedPhrases(), (QStringList{"Его вина была ясна.", "Замок на двери.", "Мука и мУка."}));
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    QVERIFY(Form1->ViewText->toPlainText().startsWith(QStringLiteral("Все молчали. ВИна бесполезны.\n")));
}

void ReviewStateTest::theOnePassAndTwoPassSearchesKeepTheirResults()
{
    ProgramUnderTest program;
    openWithList(program, QStringLiteral("Вина и вина.\nВина бесполезны.\nмУка и мука."));
    // Words written as the list writes them.
    Form1->SearchOnePassMenuItem->trigger();
    QCOMPARE(markedPhrases(), (QStringList{"Вина и вина.", "мУка и мука."}));
    QCOMPARE(unprocessedInStatus(), 2);

    // The second pass drops the phrases without the homograph as the list writes it; a phrase
    // that holds it keeps its sentence start, and its stressed occurrence, marked.
    Form1->SearchTwoPassMenuItem->trigger();
    QCOMPARE(markedPhrases(), (QStringList{"Вина и вина.", "Вина и вина.", "✓ мУка и мука.", "мУка и мука."}));
    QCOMPARE(unprocessedInStatus(), 3);
}

void ReviewStateTest::openingAnotherTextAsksOnceAndEmptiesTheTable()
{
    ProgramUnderTest program;
    openWithList(program, SentenceStarts);
    Form1->SearchAllMenuItem->trigger();
    Form1->Table1.first();
    Form1->OmographList->setCurrentRow(1);
    Form1->ActionReplace->trigger();  // text and table changed

    // Cancelled: nothing changes.
    program.prompts.answers.enqueue(QStringLiteral("Отмена"));
    Form1->OpenFile(bookIn(program, QStringLiteral("Другая.txt"), QStringLiteral("Другой текст.")));
    QCOMPARE(program.prompts.texts(QStringLiteral("choice")),
             QStringList{QStringLiteral("Текст изменён.\nСписок найденных омографов изменён.\nСохранить изменения?")});
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{7});

    // Let go: the other text opens with an empty table.
    program.prompts.answers.enqueue(QStringLiteral("Не сохранять"));
    Form1->OpenFile(bookIn(program, QStringLiteral("Другая.txt"), QStringLiteral("Другой текст.")));
    QCOMPARE(program.prompts.texts(QStringLiteral("choice")).size(), 2);
    QCOMPARE(Form1->FileText, std::string("Другой текст."));
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{0});
    QCOMPARE(Form1->DBGrid1->model()->rowCount(), 0);
    QCOMPARE(Form1->ComboBox1->count(), 0);

    // An empty table is nothing to lose: the next open asks nothing.
    Form1->OpenFile(bookIn(program, QStringLiteral("Третья.txt"), QStringLiteral("Третий текст.")));
    QCOMPARE(program.prompts.texts(QStringLiteral("choice")).size(), 2);
}

void ReviewStateTest::aFoundListOfAnotherTextIsTold()
{
    ProgramUnderTest program;
    openWithList(program, SentenceStarts);
    Form1->SearchAllMenuItem->trigger();
    const QString list = QDir(program.currentFolder()).filePath(QStringLiteral("Книга.omo"));
    Form1->HomographSave(list);

    // Its own text: nothing to tell.
    Form1->HomographLoad(list);
    QVERIFY(program.prompts.texts(QStringLiteral("notice")).isEmpty());

    // Another text holding one of its phrases.
    Form1->OpenFile(bookIn(program, QStringLiteral("Другая.txt"), QStringLiteral("Текст.\nЗамок на двери.")));
    Form1->HomographLoad(list);
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{7});
    QStringList notices = program.prompts.texts(QStringLiteral("notice"));
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.last().startsWith(QStringLiteral("Фразы 6 записей из 7 не найдены в открытом тексте.")),
             qPrintable(notices.last()));
    QVERIFY2(Form1->status().endsWith(QStringLiteral("Фразы 6 записей из 7 не найдены в открытом тексте.")),
             qPrintable(Form1->status()));

    // A text holding none of them.
    Form1->OpenFile(bookIn(program, QStringLiteral("Третья.txt"), QStringLiteral("Совсем другое.")));
    Form1->HomographLoad(list);
    notices = program.prompts.texts(QStringLiteral("notice"));
    QCOMPARE(notices.size(), 2);
    QVERIFY2(notices.last().startsWith(QStringLiteral("Ни одна фраза списка (7 записей) не найдена в открытом тексте.")),
             qPrintable(notices.last()));
}

void ReviewStateTest::handedFilesLoadTheListAfterItsBook()
{
    ProgramUnderTest program;
    openWithList(program, SentenceStarts);
    Form1->SearchAllMenuItem->trigger();
    const QString list = QDir(program.currentFolder()).filePath(QStringLiteral("Книга.omo"));
    Form1->HomographSave(list);
    const QString book = QDir(program.currentFolder()).filePath(QStringLiteral("Книга.txt"));
    Form1->DeleteAll();

    // The list named first is loaded after the book, which would empty it.
    Form1->openFiles({list, book});
    QCOMPARE(Form1->FileText, SentenceStarts.toStdString());
    QCOMPARE(Form1->Table1.recordCount(), std::size_t{7});
    QVERIFY(program.prompts.texts(QStringLiteral("notice")).isEmpty());
}

void ReviewStateTest::theTitleNamesTheDocumentAndItsChanges()
{
    ProgramUnderTest program;
    Form1->show();
    settle();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Вербоник"));

    openWithList(program, SentenceStarts);
    settle();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Книга.txt — Вербоник"));

    // A search changes neither the text nor any work of the user's.
    Form1->SearchAllMenuItem->trigger();
    settle();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Книга.txt — Вербоник"));

    // A tick is work in the table.
    Form1->DBGrid1->model()->setData(Form1->DBGrid1->model()->index(0, FoundTableModel::CheckColumn), Qt::Checked,
                                     Qt::CheckStateRole);
    settle();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("*Книга.txt — Вербоник"));
    Form1->HomographSave(QDir(program.currentFolder()).filePath(QStringLiteral("Книга.omo")));
    settle();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Книга.txt — Вербоник"));

    // Typing in the view changes the text; saving under another name renames the document.
    Form1->PageControl1->setCurrentWidget(Form1->FileTabSheet);
    Form1->ViewText->moveCursor(QTextCursor::End);
    Form1->ViewText->insertPlainText(QStringLiteral(" Конец."));
    settle();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("*Книга.txt — Вербоник"));
    program.prompts.answers.enqueue(QStringList{QDir(program.currentFolder()).filePath(QStringLiteral("Новая.txt")),
                                                QStringLiteral("Текстовые файлы (UTF8) (*.txt)")});
    QVERIFY(Form1->SaveAsFileMenuItemClick());
    settle();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Новая.txt — Вербоник"));

    // "Удалить всё": no document any more.
    Form1->DeleteAll();
    settle();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Вербоник"));
}

QTEST_MAIN(ReviewStateTest)
#include "tst_review_state.moc"
