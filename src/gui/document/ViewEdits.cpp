#include "document/ViewEdits.h"

#include "app/TextBridge.h"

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

void editView(QPlainTextEdit* view, std::string_view text, const verbonik::TextEdits& edits, bool joinPrevious,
              const std::function<void(std::size_t done, std::size_t total)>& pause)
{
    if (edits.empty())
        return;
    std::vector<std::size_t> offsets;
    offsets.reserve(edits.size() * 2);
    for (const verbonik::TextEdit& edit : edits) {
        offsets.push_back(edit.start);
        offsets.push_back(edit.start + edit.length);
    }
    const std::vector<int> positions = viewPositions(text, offsets);
    QTextCursor cursor(view->document());
    if (joinPrevious)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    QElapsedTimer slice;
    slice.start();
    // From the last to the first, so the places before each edit are still those of `text`.
    for (std::size_t i = edits.size(); i-- > 0;) {
        if (pause && slice.elapsed() > 50) {
            // The document is whole between two blocks, so the window may paint it.
            cursor.endEditBlock();
            pause(edits.size() - 1 - i, edits.size());
            cursor.joinPreviousEditBlock();
            slice.restart();
        }
        cursor.setPosition(positions[2 * i]);
        // A new line alone is a new block, without the text's look for line breaks.
        if (edits[i].length == 0 && edits[i].replacement == "\n") {
            cursor.insertBlock();
            continue;
        }
        cursor.setPosition(positions[2 * i + 1], QTextCursor::KeepAnchor);
        if (edits[i].replacement.empty())
            cursor.removeSelectedText();
        else
            cursor.insertText(toViewText(edits[i].replacement));
    }
    cursor.endEditBlock();
}
