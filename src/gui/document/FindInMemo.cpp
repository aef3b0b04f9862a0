// FindInMemo: finds a text in the document view and selects it.
#include "app/TForm1.h"

#include "app/TextBridge.h"
#include "document/FindText.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>

namespace {

// The view counts UTF-16 units; positions of the program count characters.
int utf16Offset(const QString& text, std::size_t characters)
{
    int offset = 0;
    // A high surrogate with a unit after it counts as one character of two units; counting stops
    // at the text's end, so too many characters give the text's length. For "a😀b" and 2 characters
    // the offset is 3.
    for (std::size_t seen = 0; seen < characters && offset < text.size(); ++seen)
        offset += text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
    return offset;
}

} // namespace

int TForm1::FindInMemo(const QString& text, int startPos, bool down)
{
    const QString view = viewQText();
    const std::size_t hit = verbonik::findInText(toUtf8String(view), toUtf8String(text), startPos, down);
    // A hit of 0 means nothing was found, and neither the page nor the selection changes;
    // otherwise it counts characters from 1, hence the -1 below.
    if (hit == 0)
        return 0;
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    ViewText->setFocus();
    selectInView(static_cast<int>(hit) - 1, characterCount(text));
    return static_cast<int>(hit);
}

void TForm1::selectInView(int start, int length)
{
    const QString view = viewQText();
    const int from = utf16Offset(view, static_cast<std::size_t>(start));
    const int to = from + utf16Offset(view.mid(from), static_cast<std::size_t>(length));
    QTextCursor cursor = ViewText->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    ViewText->setTextCursor(cursor);
}

int TForm1::caretCharacterPosition() const
{
    const int position = ViewText->textCursor().position();
    // The caret's UTF-16 position is turned back into characters by counting the view's text
    // before it.
    return characterCount(viewQText().left(position));
}
