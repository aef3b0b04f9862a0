#include "app/ViewFill.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Slices start small, grow while they go in quickly and shrink when they do not, so each
// takes some milliseconds whatever the lines are like.
constexpr qsizetype FirstSlice = 4096;
constexpr qsizetype LargestSlice = qsizetype{1} << 24;
constexpr qint64 QuickSliceMilliseconds = 10;
constexpr qint64 SlowSliceMilliseconds = 40;
constexpr qint64 PumpMilliseconds = 30;

// Where a slice from `at` of at least `size` units ends: just after a line feed, so each slice
// adds whole paragraphs. A slice ending inside a paragraph would have the editor lay that
// paragraph out again as the next one grows it, over and over on a line of megabytes.
qsizetype sliceEnd(const QString& text, qsizetype at, qsizetype size)
{
    if (text.size() - at <= size)
        return text.size();
    const qsizetype feed = text.indexOf(QLatin1Char('\n'), at + size - 1);
    return feed < 0 ? text.size() : feed + 1;
}

} // namespace

void fillViewInSlices(QPlainTextEdit* view, const QString& text, const ViewFillPump& pump)
{
    // A text that goes in as one slice (short, or a single paragraph) goes in as the editor
    // itself puts a whole text, which lays out a paragraph of megabytes the fewest times.
    if (sliceEnd(text, 0, FirstSlice) == text.size()) {
        view->setPlainText(text);
        return;
    }
    view->clear();
    QTextDocument* document = view->document();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    QElapsedTimer sincePump;
    sincePump.start();
    qsizetype slice = FirstSlice;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype stop = sliceEnd(text, at, slice);
        QElapsedTimer took;
        took.start();
        // Inside an edit block the cursor does not lay out its paragraph to find its place.
        end.beginEditBlock();
        end.movePosition(QTextCursor::End);
        end.insertText(text.mid(at, stop - at));
        end.endEditBlock();
        at = stop;
        if (took.elapsed() < QuickSliceMilliseconds && slice < LargestSlice)
            slice *= 2;
        else if (took.elapsed() > SlowSliceMilliseconds && slice > FirstSlice)
            slice /= 2;
        if (sincePump.elapsed() >= PumpMilliseconds) {
            pump(at, text.size());
            sincePump.restart();
        }
    }
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    view->moveCursor(QTextCursor::Start);
}
