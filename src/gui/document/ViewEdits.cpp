#include "document/ViewEdits.h"

#include "app/TextBridge.h"
#include "document/SlicedUndo.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>

std::vector<int> viewPositions(std::string_view text, const std::vector<std::size_t>& offsets)
{
    // A character outside the basic plane takes four bytes and two units, any other one
    // unit; the view's line ends and its stand-in for U+2029 take one, as the line feeds
    // and U+2029 of the text do.
    std::vector<int> positions;
    positions.reserve(offsets.size());
    std::size_t at = 0;
    int units = 0;
    for (const std::size_t offset : offsets) {
        for (; at < offset && at < text.size(); ++at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if ((byte & 0xC0) != 0x80)
                units += byte >= 0xF0 ? 2 : 1;
        }
        positions.push_back(units);
    }
    return positions;
}

std::vector<ViewChange> viewChangesFor(std::string_view text, const verbonik::TextEdits& edits, bool join, int keep)
{
    // Many edits a short way apart within one line are one change of the stretch from the
    // first to the last: the view takes a change at a time, and joined lines are thousands of
    // them. A stretch holding `keep` (the caret) is never joined.
    constexpr std::size_t JoinedWithin = 256;
    constexpr std::size_t LongestStretch = 65536;
    std::vector<std::size_t> offsets;
    offsets.reserve(edits.size() * 2);
    for (const verbonik::TextEdit& edit : edits) {
        offsets.push_back(edit.start);
        offsets.push_back(edit.start + edit.length);
    }
    const std::vector<int> positions = viewPositions(text, offsets);
    // Joined in UTF-8 first, made the view's text once each change is whole.
    struct Stretch {
        int from;
        int to;
        std::string replacement;
    };
    std::vector<Stretch> stretches;
    stretches.reserve(edits.size());
    std::size_t lastEnd = 0;     // in bytes, where the last change ends
    std::size_t lastStart = 0;   // and where it begins
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const verbonik::TextEdit& edit = edits[i];
        const int from = positions[2 * i];
        const int to = positions[2 * i + 1];
        if (join && !stretches.empty() && edit.start - lastEnd <= JoinedWithin &&
            edit.start + edit.length - lastStart <= LongestStretch &&
            text.substr(lastEnd, edit.start - lastEnd).find('\n') == std::string_view::npos &&
            !(keep > stretches.back().from && keep < to)) {
            Stretch& last = stretches.back();
            last.replacement.append(text.substr(lastEnd, edit.start - lastEnd));
            last.replacement += edit.replacement;
            last.to = to;
        } else {
            stretches.push_back({from, to, edit.replacement});
            lastStart = edit.start;
        }
        lastEnd = edit.start + edit.length;
    }
    std::vector<ViewChange> changes;
    changes.reserve(stretches.size());
    for (Stretch& stretch : stretches) {
        // A new line alone is a new paragraph, without the text's look for line breaks.
        const bool newParagraph = stretch.from == stretch.to && stretch.replacement == "\n";
        changes.push_back({stretch.from, stretch.to, newParagraph ? QString() : toViewText(stretch.replacement),
                           newParagraph});
        std::string().swap(stretch.replacement);
    }
    return changes;
}

void applyViewChanges(QPlainTextEdit* view, const std::vector<ViewChange>& changes, bool joinPrevious,
                      const std::function<void(std::size_t done, std::size_t total)>& pause, int sliceMilliseconds)
{
    if (changes.empty())
        return;
    QTextCursor cursor(view->document());
    if (joinPrevious)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    // Taken in slices, the command is a step of the document's undo for each slice, marked at
    // both ends where the view undoes such commands slice by slice; elsewhere one step.
    SlicedUndo* sliced = pause ? SlicedUndo::of(view) : nullptr;
    if (sliced)
        sliced->markStart();
    std::size_t steps = 1;
    QElapsedTimer slice;
    slice.start();
    // From the last to the first, so the places before each change are still those of the
    // text the changes were made for.
    for (std::size_t i = changes.size(); i-- > 0;) {
        if (pause && i + 1 < changes.size() && slice.elapsed() >= sliceMilliseconds) {
            // The document is whole between two blocks, so the window may paint it.
            cursor.endEditBlock();
            pause(changes.size() - 1 - i, changes.size());
            if (sliced) {
                cursor.beginEditBlock();
                ++steps;
            } else {
                cursor.joinPreviousEditBlock();
            }
            slice.restart();
        }
        const ViewChange& change = changes[i];
        cursor.setPosition(change.from);
        if (change.newParagraph) {
            cursor.insertBlock();
            continue;
        }
        cursor.setPosition(change.to, QTextCursor::KeepAnchor);
        if (change.replacement.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(change.replacement);
    }
    if (sliced)
        sliced->markEnd(steps);
    cursor.endEditBlock();
}

void editView(QPlainTextEdit* view, std::string_view text, const verbonik::TextEdits& edits, bool joinPrevious,
              const std::function<void(std::size_t done, std::size_t total)>& pause)
{
    applyViewChanges(view, viewChangesFor(text, edits, bool(pause), view->textCursor().position()), joinPrevious,
                     pause);
}
