#include "speech/TNotesForm.h"

TNotesForm::TNotesForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NotesForm"));
}
