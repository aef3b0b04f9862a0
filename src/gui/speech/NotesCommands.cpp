// "Вставка примечаний в текст".
#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "document/ViewEdits.h"
#include "speech/TNotesForm.h"

#include "speech/Notes.h"
#include "text/Lines.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>

void TForm1::NotesMenuItemClick()
{
    // The view shows the document on the page "Файл" only.
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    const std::string text = viewText();
    const std::optional<verbonik::NotesInText> notes = verbonik::findNotes(text);
    if (!notes) {
        prompts().notice(this, QStringLiteral("Примечания в тексте не найдены."));
        return;
    }
    WorkList = notes->notes;
    const QString caption = QStringLiteral("Найдено примечаний: ") + QString::number(notes->noteCount) +
                            QStringLiteral(". Вставить в текст?");
    if (!prompts().question(this, caption, toQString(verbonik::joinLines(WorkList))))
        return;
    if (prompts().execDialog(NotesForm) != QDialog::Accepted)
        return;
    // The section's place, carried past the notes put in before it.
    QTextCursor section(ViewText->document());
    section.setPosition(viewPositions(text, {notes->removalStart}).front());
    const verbonik::TextEdits insertion =
        verbonik::noteInsertionEdits(text, *notes, verbonik::noteWrapping(NotesForm->selectedItem()));
    editView(ViewText, text, insertion);
    ViewText->setFocus();
    setStatus(QStringLiteral("Вставлено примечаний: ") + QString::number(insertion.size()));
    // Notes that stand nowhere else stay in their section.
    if (insertion.empty() || !prompts().question(this, QStringLiteral("Удалить раздел примечаний из текста?")))
        return;
    // Taken back together with the insertion.
    section.joinPreviousEditBlock();
    section.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    section.removeSelectedText();
    section.endEditBlock();
    setStatus(status() + QStringLiteral(". Раздел примечаний удалён."));
}
