#pragma once

#include <QtGlobal>

#include <functional>
#include <string>

class QPlainTextEdit;
class QString;
class QTextDocument;

// Called between slices: `done` of `total` UTF-16 units are in the view.
using ViewFillPump = std::function<void(qsizetype done, qsizetype total)>;

// Puts `text` into `view` in place of what it holds, as setPlainText does, but a slice at a
// time with `pump` called between slices (about every 30 ms), so the window can repaint while
// a text of many megabytes goes in. Nothing of it can be undone, the caret stands at the
// start and the document counts as unmodified. The caller keeps the window from taking input
// meanwhile.
void fillViewInSlices(QPlainTextEdit* view, const QString& text, const ViewFillPump& pump);

// The text of `document` as the engine's UTF-8, what toUtf8String(fromViewRawText(its raw text))
// gives, read a run of paragraphs at a time with `pump` called between runs (about every
// 30 ms): a window whose view holds many megabytes keeps repainting, and the view's whole raw
// text is never held beside its UTF-8. A document changed during a pump is read again from its
// start. Without `pump` it is read at once. `pumpEvery` (milliseconds) is for tests.
std::string readViewInSlices(const QTextDocument* document, const ViewFillPump& pump = {}, qint64 pumpEvery = 30);
