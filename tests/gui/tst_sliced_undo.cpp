// A command the view takes in slices is undone and redone as one step, slice by slice, by the
// view's own keys and by "Отменить"; what was typed before and after it stays a step of its own.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "document/SlicedUndo.h"
#include "document/ViewEdits.h"
#include "support/ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

namespace {

const QString Lines = QStringLiteral("один\nдва\nтри\nчетыре\nпять\nшесть\n");
const QString Changed = QStringLiteral("ОДИН\nДВА\nТРИ\nЧЕТЫРЕ\nПЯТЬ\nШЕСТЬ\n");

// Every word of `Lines` written in capitals, a change each.
std::vector<ViewChange> capitalsOfEveryWord()
{
    std::vector<ViewChange> changes;
    int at = 0;
    for (const QString& word : Lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        changes.push_back({at, at + static_cast<int>(word.size()), word.toUpper(), false});
        at += static_cast<int>(word.size()) + 1;
    }
    return changes;
}

// The command in one slice per change (every change a step of the document); the slices made.
std::size_t applyInSlices(QPlainTextEdit* view)
{
    std::size_t pauses = 0;
    applyViewChanges(view, capitalsOfEveryWord(), false, [&pauses](std::size_t, std::size_t) { ++pauses; }, 0);
    return pauses + 1;
}

void typeAtEnd(QPlainTextEdit* view, const QString& text)
{
    view->moveCursor(QTextCursor::End);
    QTest::keyClicks(view, text);
}

} // namespace

class SlicedUndoTest : public QObject {
    Q_OBJECT

private slots:
    void theViewsKeysUndoAndRedoTheWholeCommand();
    void undoOfTheWindowUndoesItBeforeItReturns();
};

void SlicedUndoTest::theViewsKeysUndoAndRedoTheWholeCommand()
{
    QPlainTextEdit view;
    std::size_t repaints = 0;
    new SlicedUndo(&view, [&repaints](const std::function<bool()>& nextStep, std::size_t total) {
        QCOMPARE(total, std::size_t{6});
        do {
            ++repaints;
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } while (nextStep());
    });
    view.show();
    view.setPlainText(Lines);
    typeAtEnd(&view, QStringLiteral("ab"));
    QCOMPARE(applyInSlices(&view), std::size_t{6});
    QCOMPARE(view.toPlainText(), Changed + QStringLiteral("ab"));
    typeAtEnd(&view, QStringLiteral("xyz"));

    // The typing after the command is a step of its own; the next undo takes the whole command.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view.toPlainText(), Changed + QStringLiteral("ab"));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(view.toPlainText(), Lines + QStringLiteral("ab"));
    QCOMPARE(repaints, std::size_t{5});
    // The typing before it is still there to undo on its own.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view.toPlainText(), Lines);
    QVERIFY(!view.document()->isUndoAvailable());

    // Redone, the command comes back whole too.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view.toPlainText(), Lines + QStringLiteral("ab"));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(view.toPlainText(), Changed + QStringLiteral("ab"));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view.toPlainText(), Changed + QStringLiteral("abxyz"));
    QVERIFY(!view.document()->isRedoAvailable());
}

void SlicedUndoTest::undoOfTheWindowUndoesItBeforeItReturns()
{
    ProgramUnderTest program;
    Form1->show();
    Form1->ViewText->setPlainText(Lines);
    Form1->ViewText->setFocus();
    QCOMPARE(applyInSlices(Form1->ViewText), std::size_t{6});
    QCOMPARE(Form1->ViewText->toPlainText(), Changed);
    Form1->UndoMenuItem->trigger();
    QCOMPARE(Form1->ViewText->toPlainText(), Lines);
    QVERIFY(!Form1->ViewText->document()->isUndoAvailable());
    // Nothing is left to happen afterwards.
    QApplication::processEvents();
    QCOMPARE(Form1->ViewText->toPlainText(), Lines);
}

QTEST_MAIN(SlicedUndoTest)
#include "tst_sliced_undo.moc"
