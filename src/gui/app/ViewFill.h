#pragma once

#include <QtGlobal>

#include <functional>

class QPlainTextEdit;
class QString;

// Called between slices: `done` of `total` UTF-16 units are in the view.
using ViewFillPump = std::function<void(qsizetype done, qsizetype total)>;

// Puts `text` into `view` in place of what it holds, as setPlainText does, but a slice at a
// time with `pump` called between slices (about every 30 ms), so the window can repaint while
// a text of many megabytes goes in. Nothing of it can be undone, the caret stands at the
// start and the document counts as unmodified. The caller keeps the window from taking input
// meanwhile.
void fillViewInSlices(QPlainTextEdit* view, const QString& text, const ViewFillPump& pump);
