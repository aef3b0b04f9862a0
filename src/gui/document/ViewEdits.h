#pragma once

#include "text/TextEdits.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class QPlainTextEdit;

// Makes edits of the view's text, given as UTF-8 (`text`, as taken from the view), in the
// view's document, as one step for "Отменить" — or as a part of the step before when
// `joinPrevious` is set. The caret, and every other cursor, stays on its character. With
// `pause` (for many edits), edits a short way apart within a line are made as one change of
// their stretch (never across the caret, which stays on its character; other cursors inside
// such a stretch go to its start), in slices of about 50 ms, each joined to the step before,
// and `pause` is called between them (told how many are done) so the window can repaint.
void editView(QPlainTextEdit* view, std::string_view text, const verbonik::TextEdits& edits, bool joinPrevious = false,
              const std::function<void(std::size_t done, std::size_t total)>& pause = {});

// The document positions (UTF-16 units) of byte offsets of `text`, given in ascending order.
std::vector<int> viewPositions(std::string_view text, const std::vector<std::size_t>& offsets);
