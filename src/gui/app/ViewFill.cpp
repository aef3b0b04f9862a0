#include "app/ViewFill.h"

#include "app/TextBridge.h"
#include "text/LargeBuffer.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextBlock>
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

namespace {

// Paragraphs are gathered up to this many UTF-16 units before they are made UTF-8.
constexpr qsizetype ReadRun = qsizetype{1} << 16;

// One reading of `document`; false when it changed during a pump.
bool readViewOnce(const QTextDocument* document, const ViewFillPump& pump, qint64 pumpEvery, std::string& utf8)
{
    bool changed = false;
    const QMetaObject::Connection watch =
        pump ? QObject::connect(document, &QTextDocument::contentsChange, document, [&changed] { changed = true; })
             : QMetaObject::Connection();
    const qsizetype total = document->characterCount();
    utf8.clear();
    // Russian text takes two bytes a character; other texts get their room as they grow.
    verbonik::reserveLarge(utf8, static_cast<std::size_t>(total) * 2);
    QString run;
    qsizetype done = 0;
    const auto takeRun = [&] {
        // Line ends and their stand-ins map character by character, so a run converts alone.
        utf8 += toUtf8String(fromViewRawText(std::move(run)));
        run = QString();
    };
    QElapsedTimer sincePump;
    sincePump.start();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A paragraph's end is U+2029 in the raw text, as the view's own line end.
        if (block != document->begin())
            run += QChar::ParagraphSeparator;
        run += block.text();
        done += block.length();
        if (run.size() < ReadRun)
            continue;
        takeRun();
        if (pump && sincePump.elapsed() >= pumpEvery) {
            pump(done, total);
            sincePump.restart();
            if (changed)
                break;
        }
    }
    QObject::disconnect(watch);
    if (changed)
        return false;
    takeRun();
    // Room left over is given back only when it is much (a text mostly of Latin letters).
    if (utf8.capacity() > utf8.size() + utf8.size() / 2)
        utf8.shrink_to_fit();
    return true;
}

} // namespace

std::string readViewInSlices(const QTextDocument* document, const ViewFillPump& pump, qint64 pumpEvery)
{
    std::string utf8;
    // A document edited meanwhile (the pump lets timers run) is read again; after a few
    // tries it is read without pausing.
    for (int tries = 0; tries < 3; ++tries)
        if (readViewOnce(document, pump, pumpEvery, utf8))
            return utf8;
    readViewOnce(document, {}, pumpEvery, utf8);
    return utf8;
}
