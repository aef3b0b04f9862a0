// Find and replace in the document view, the clipboard entries and undo.
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "document/SlicedUndo.h"
#include "app/TextBridge.h"
#include "document/TFindDialog.h"
#include "document/TReplaceDialog.h"

#include "document/ReplaceInText.h"
#include "text/Lines.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// The selection of the view as the document's text (its line ends as line feeds).
QString selectedViewText(const QPlainTextEdit* view)
{
    return fromViewRawText(view->textCursor().selectedText());
}

} // namespace

// The find dialog is not modal, so it is raised and activated each time it is asked for, even when
// it is already shown.
void TForm1::FindMenuItemClick()
{
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TForm1::TFindDialogFind()
{
    const QString text = FindDialog->FindText->text();
    // The search runs on the file tab's view, so that tab is made current before searching.
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    // FindInMemo's result is treated as a 1-based position, with 0 meaning no match. FindPos holds
    // a 0-based position.
    int hit = 0;
    if (FindDialog->down()) {
        hit = FindInMemo(text, FindPos + 1, true);
        // Searching down moves FindPos past the match. For example, hit 5 with a two-character
        // text gives FindPos 4 + 2 = 6, and the next search starts after that.
        if (hit > 0)
            FindPos = hit - 1 + characterCount(text);
    } else {
        hit = FindInMemo(text, FindPos, false);
        // Searching up leaves FindPos at the match's start, so the next upward search starts
        // before this match.
        if (hit > 0)
            FindPos = hit - 1;
    }
    if (hit == 0) {
        FindDialog->close();
        prompts().notice(this, QStringLiteral("Не найдено."));
    }
}

void TForm1::TFindDialogClose()
{
    // Until the caret moves, the next search starts from the beginning of the text. The event
    // filter resets FindPos on each click or key release.
    FindPos = 0;
    ViewText->setFocus();
}

void TForm1::ReplaceMenuItemClick()
{
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    ReplaceDialog1->FindText->setText(selectedViewText(ViewText));
    ReplaceDialog1->show();
    ReplaceDialog1->raise();
    ReplaceDialog1->activateWindow();
}

void TForm1::ReplaceDialog1Show()
{
    // A dialog shown anew has had no replace-all yet.
    lastReplaceWasAll_ = false;
    // With whole-text scope, the first "Найти далее" starts at the beginning of the text.
    if (ReplaceDialog1->EntireScopeCheckBox->isChecked())
        FindPos = 0;
}

void TForm1::ReplaceDialog1Find()
{
    // The replace dialog's text and case setting are copied into FindDialog1, which
    // FindDialog1Find reads. The flag is cleared only after the search, so one search right after
    // a replace-all that finds nothing stays silent.
    FindDialog1->FindText->setText(ReplaceDialog1->FindText->text());
    FindDialog1->MatchCaseCheckBox->setChecked(ReplaceDialog1->MatchCaseCheckBox->isChecked());
    FindDialog1Find();
    lastReplaceWasAll_ = false;
}

void TForm1::FindDialog1Find()
{
    const QString text = FindDialog1->FindText->text();
    const std::size_t hit = verbonik::findForReplace(viewText(), toUtf8String(text), FindPos + 1,
                                                     FindDialog1->MatchCaseCheckBox->isChecked());
    if (hit > 0) {
        ViewText->setFocus();
        // For example, hit 10 with a three-character text selects positions 9 to 12 and sets
        // FindPos to 12.
        selectInView(static_cast<int>(hit) - 1, characterCount(text));
        FindPos = static_cast<int>(hit) - 1 + characterCount(text);
    } else if (!lastReplaceWasAll_) {
        prompts().notice(this, QStringLiteral("Вербоник. Замена"), QStringLiteral("Текст не найден."));
    }
}

void TForm1::ReplaceDialog1Replace()
{
    QTextCursor cursor = ViewText->textCursor();
    // Replace acts only on a selection, normally the match the last search selected. Without one
    // it does nothing.
    if (!cursor.hasSelection())
        return;
    cursor.insertText(toViewText(toUtf8String(ReplaceDialog1->ReplaceText->text())));
    ViewText->setTextCursor(cursor);
    // After replacing, the next match is searched for and selected.
    ReplaceDialog1Find();
}

void TForm1::ReplaceDialog1ReplaceAll()
{
    WorkList.clear();
    setStatus(QStringLiteral("Ожидайте окончания замены..."));
    ViewText->setFocus();
    // The caret is read before the dialog closes and before the view's text is replaced.
    const QTextCursor caret = ViewText->textCursor();
    const int caretPosition = caret.position();
    ReplaceDialog1->close();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const QString view = viewQText();
    std::size_t startLine = 0;
    std::size_t startColumn = 0;
    if (ReplaceDialog1->EntireScopeCheckBox->isChecked()) {
        FindPos = 0;
    } else {
        // From the caret's line and column (a paragraph of the view may hold several lines).
        const QStringView beforeCaret = QStringView(view).left(caretPosition);
        // For example, view "ab\ncd" with the caret at 4 gives beforeCaret "ab\nc", lineStart 3,
        // startLine 1 and startColumn 1.
        const qsizetype lineStart = beforeCaret.lastIndexOf(QLatin1Char('\n')) + 1;
        startLine = static_cast<std::size_t>(beforeCaret.count(QLatin1Char('\n')));
        startColumn = static_cast<std::size_t>(characterCount(beforeCaret.mid(lineStart).toString()));
    }
    WorkList = verbonik::splitLines(toUtf8String(view));
    const std::size_t replaced =
        verbonik::replaceAllInLines(WorkList, toUtf8String(ReplaceDialog1->FindText->text()),
                                    toUtf8String(ReplaceDialog1->ReplaceText->text()),
                                    ReplaceDialog1->MatchCaseCheckBox->isChecked(), startLine, startColumn);
    if (replaced > 0) {
        // One edit: "Отменить" takes the whole replacement back.
        std::string text = verbonik::joinLines(WorkList);
        // If the view ended with a line feed, one is added back after the lines are joined.
        if (view.endsWith(QLatin1Char('\n')))
            text += '\n';
        QTextCursor all(ViewText->document());
        // The whole text is replaced inside one edit block.
        all.beginEditBlock();
        all.select(QTextCursor::Document);
        all.insertText(toViewText(text));
        all.endEditBlock();
        QTextCursor restored = ViewText->textCursor();
        // QTextDocument::characterCount includes the final paragraph separator, hence the -1. This
        // keeps the old caret position inside a text that the replacement made shorter.
        restored.setPosition(std::min(caretPosition, ViewText->document()->characterCount() - 1));
        ViewText->setTextCursor(restored);
    }
    QApplication::restoreOverrideCursor();
    setStatus(QStringLiteral("Заменено: ") + QString::number(replaced));
    ViewText->setFocus();
    // This stops the "Текст не найден." notice from the next search.
    lastReplaceWasAll_ = true;
    prompts().notice(this, QStringLiteral("Замены завершены."));
}

void TForm1::ReplaceDialog1CanClose()
{
    QApplication::processEvents();
    ViewText->setFocus();
}

void TForm1::CopyToClipboardSelectedTextClick()
{
    // An empty selection leaves the clipboard untouched.
    const QString selected = selectedViewText(ViewText);
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected);
}

void TForm1::CopyFromClipboardClick()
{
    // The clipboard keeps what it holds: it may be the user's copy from another program.
    ViewText->textCursor().insertText(toViewText(toUtf8String(QApplication::clipboard()->text())));
    // FileText is taken back from the view so the document matches what was pasted.
    FileText = viewText();
}

void TForm1::UndoMenuItemClick()
{
    // The window's focused control, also while another window is active.
    QWidget* focused = focusWidget();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focused)) {
        // A command undone slice by slice is undone whole before this returns.
        SlicedUndo* sliced = SlicedUndo::of(edit);
        // The first finish completes any sliced undo or redo still waiting for its queued call
        // before a new step is undone.
        if (sliced)
            sliced->finish();
        edit->undo();
        if (sliced)
            sliced->finish();
    } else if (auto* line = qobject_cast<QLineEdit*>(focused))
        line->undo();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The find position follows every click and key release in the view.
    if ((watched == ViewText->viewport() && event->type() == QEvent::MouseButtonRelease) ||
        (watched == ViewText && event->type() == QEvent::KeyRelease))
        FindPos = caretCharacterPosition();
    return QMainWindow::eventFilter(watched, event);
}
