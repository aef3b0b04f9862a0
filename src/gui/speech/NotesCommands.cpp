// "Вставка примечаний в текст".
#include "app/Forms.h"
#include "app/Prompts.h"
#include "app/TForm1.h"
#include "app/TextBridge.h"
#include "speech/TNotesForm.h"

#include "speech/Notes.h"
#include "text/Lines.h"
#include "text/Utf8.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTextCursor>

void TForm1::NotesMenuItemClick()
{
    const std::string text = viewText();
    const verbonik::NoteMarkers markers = verbonik::countNoteMarkers(text);
    const std::size_t section = markers.count == 0 ? 0 : verbonik::notesSectionStart(text, markers.last);
    if (section == 0) {
        prompts().notice(this, QStringLiteral("Примечания в тексте не найдены."));
        return;
    }
    WorkList = verbonik::readNotes(std::string_view(text).substr(verbonik::byteOffsetOfCodePoint(text, section - 1)));
    const QString caption = QStringLiteral("Найдено примечаний: ") + QString::number(WorkList.size() - 1) +
                            QStringLiteral(". Вставить в текст?");
    if (!prompts().question(this, caption, toQString(verbonik::joinLines(WorkList))))
        return;
    if (prompts().execDialog(NotesForm) != QDialog::Accepted)
        return;
    const verbonik::NoteWrapping wrapping = verbonik::noteWrapping(NotesForm->selectedItem());
    // One edit for "Отменить".
    QTextCursor block(ViewText->document());
    block.beginEditBlock();
    int position = 1;
    for (std::size_t k = 1; k <= WorkList.size(); ++k) {
        const QString marker = toQString(verbonik::noteMarker(k));
        const int hit = FindInMemo(marker, position, true);
        position = hit > 0 ? hit + 1 : 1;
        const auto note = verbonik::noteText(WorkList, k);
        QTextCursor selection = ViewText->textCursor();
        if (hit > 0 && selection.hasSelection() && note)
            selection.insertText(toViewText(wrapping.before + *note + wrapping.after));
    }
    block.endEditBlock();
}
