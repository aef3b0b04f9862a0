#pragma once

#include "text/TextEdits.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class QPlainTextEdit;

// One change of the view: its positions `from` to `to` give way to `replacement` (as the
// view holds text), or a new paragraph starts at `from` when `newParagraph` is set.
struct ViewChange {
    int from = 0;
    int to = 0;
    QString replacement;
    bool newParagraph = false;
};

// The edits of `text` (UTF-8, as taken from the view) as changes of the view's document. With
// `join` (for many edits), edits a short way apart within a line are one change of their
// stretch, never across the position `keep` (the caret). Touches no window: made on a worker.
std::vector<ViewChange> viewChangesFor(std::string_view text, const verbonik::TextEdits& edits, bool join, int keep);

// Makes `changes` in the view's document, as one step for "Отменить" — or as a part of the
// step before when `joinPrevious` is set. The caret, and every other cursor, stays on its
// character (other cursors inside a joined stretch go to its start). With `pause`, they are
// made in slices of about `sliceMilliseconds`, and `pause` is called between them (told how
// many are done) so the window can repaint; the slices are one step for "Отменить" (see
// SlicedUndo).
void applyViewChanges(QPlainTextEdit* view, const std::vector<ViewChange>& changes, bool joinPrevious = false,
                      const std::function<void(std::size_t done, std::size_t total)>& pause = {},
                      int sliceMilliseconds = 30);

// Both at once, on the window's thread: for a few edits.
void editView(QPlainTextEdit* view, std::string_view text, const verbonik::TextEdits& edits, bool joinPrevious = false,
              const std::function<void(std::size_t done, std::size_t total)>& pause = {});

// The document positions (UTF-16 units) of byte offsets of `text`, given in ascending order.
std::vector<int> viewPositions(std::string_view text, const std::vector<std::size_t>& offsets);
