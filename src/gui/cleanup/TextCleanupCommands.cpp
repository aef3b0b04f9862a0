// The clean-ups of the "Утилиты" menu: the name list, hyphen joins, paragraphs.
#include "app/BackgroundWork.h"
#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "cleanup/TListForm.h"
#include "document/ViewEdits.h"

#include "cleanup/NameList.h"
#include "cleanup/Paragraphs.h"
#include "speech/HyphenJoin.h"
#include "text/Lines.h"

#include <QApplication>

#include <algorithm>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>

void TForm1::NameListMenuItemClick()
{
    verbonik::Lines names;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QStringLiteral("Поиск названий. Ждите..."));
        const std::string text = takeViewText(background);
        background.run([&](const BackgroundProgress&) { names = verbonik::nameList(verbonik::splitLines(text)); });
    }
    setStatus(QStringLiteral("Всего : ") + QString::number(names.size()));
    if (names.empty())
        return;
    ListForm->Memo1->setPlainText(toQString(verbonik::joinLines(names)));
    prompts().execDialog(ListForm);
}

void TForm1::NoWrapMenuItemClick()
{
    setStatus(QStringLiteral("Удалено переносов: ") + QString::number(changeViewText(verbonik::hyphenJoinEdits)));
}

void TForm1::AbzacMenuItemClick()
{
    WorkList.clear();
    // The hyphen joins and the trimmed blank lines are no paragraphs of their own.
    std::size_t separated = 0;
    changeViewText([&separated](std::string_view text) {
        verbonik::TextEdits edits = verbonik::sentenceParagraphEdits(text);
        separated = static_cast<std::size_t>(std::count_if(edits.begin(), edits.end(), [](const verbonik::TextEdit& edit) {
            return edit.length == 0 && edit.replacement == "\n";
        }));
        return edits;
    });
    setStatus(QStringLiteral("Отделено абзацев: ") + QString::number(separated));
}

std::size_t TForm1::changeViewText(const std::function<verbonik::TextEdits(std::string_view text)>& change)
{
    // The view holds the document on the page "Файл" only: elsewhere it may be out of date,
    // and it is filled anew when the other page is left.
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    std::size_t changes = 0;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QStringLiteral("Обработка текста. Ждите..."));
        const std::string text = takeViewText(background);
        // The edits and their places in the view are worked out beside the window; the view
        // takes them in slices while the window repaints.
        const int caret = ViewText->textCursor().position();
        std::vector<ViewChange> viewChanges;
        background.run([&](const BackgroundProgress&) {
            const verbonik::TextEdits edits = change(text);
            changes = edits.size();
            viewChanges = viewChangesFor(text, edits, true, caret);
        });
        applyViewChanges(ViewText, viewChanges, false, [&background](std::size_t done, std::size_t total) {
            background.pump(done, total);
        });
        // Joined lines may have grown too long to lay out unwrapped.
        applyViewWrap();
    }
    ViewText->setFocus();
    return changes;
}
