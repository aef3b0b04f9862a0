// "Вставка примечаний в текст".
#include "app/BackgroundWork.h"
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

// Finds the notes in the view's text in the background and shows them. It then lets NotesForm
// choose their wrapping, applies the insertion edits to the view, and on request removes the notes
// section.
void TForm1::NotesMenuItemClick()
{
    // The view shows the document on the page "Файл" only.
    if (PageControl1->currentWidget() != FileTabSheet)
        PageControl1->setCurrentWidget(FileTabSheet);
    std::string text;
    std::optional<verbonik::NotesInText> notes;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QStringLiteral("Поиск примечаний. Ждите..."));
        text = takeViewText(background);
        background.run([&](const BackgroundProgress&) { notes = verbonik::findNotes(text); });
    }
    // When no notes are found, the view is left untouched and the user is only told.
    if (!notes) {
        prompts().notice(this, QStringLiteral("Примечания в тексте не найдены."));
        return;
    }
    // WorkList keeps the notes, and they are also the details shown under the question.
    WorkList = notes->notes;
    const QString caption = QStringLiteral("Найдено примечаний: ") + QString::number(notes->noteCount) +
                            QStringLiteral(". Вставить в текст?");
    // The notes themselves scroll under the question.
    if (!prompts().questionWithDetails(this, caption, caption, toQString(verbonik::joinLines(WorkList))))
        return;
    if (prompts().execDialog(NotesForm) != QDialog::Accepted)
        return;
    // The section's place, carried past the notes put in before it.
    QTextCursor section(ViewText->document());
    std::size_t inserted = 0;
    {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QStringLiteral("Вставка примечаний. Ждите..."));
        const verbonik::NoteWrapping wrapping = verbonik::noteWrapping(NotesForm->selectedItem());
        verbonik::TextEdits insertion;
        std::vector<int> sectionPlace;
        background.run([&](const BackgroundProgress&) {
            insertion = verbonik::noteInsertionEdits(text, *notes, wrapping);
            // viewPositions returns one view position per text offset it is given; front is the
            // position for notes->removalStart.
            sectionPlace = viewPositions(text, {notes->removalStart});
        });
        // Set from the unchanged text, before editView applies the insertion.
        section.setPosition(sectionPlace.front());
        editView(ViewText, text, insertion);
        // The count told is the number of insertion edits.
        inserted = insertion.size();
    }
    // With nothing inserted, the section is not offered for removal.
    ViewText->setFocus();
    setStatus(QStringLiteral("Вставлено примечаний: ") + QString::number(inserted));
    // Notes that stand nowhere else stay in their section.
    if (inserted == 0 || !prompts().question(this, QStringLiteral("Удалить раздел примечаний из текста?")))
        return;
    // Taken back together with the insertion.
    section.joinPreviousEditBlock();
    // Everything from the section's place to the end of the document is selected and removed.
    section.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    section.removeSelectedText();
    section.endEditBlock();
    // Appends to the count set above.
    setStatus(status() + QStringLiteral(". Раздел примечаний удалён."));
}
