/*
 * Builds a modal choice between three ways of marking a note, as radio buttons in one group with
 * the first one checked, and wires OK and Cancel to accept and reject. After the dialog closes,
 * the caller reads the choice through selectedItem, and each time the dialog is shown it centres
 * itself on its parent.
 */
#include "speech/TNotesForm.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TNotesForm::TNotesForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NotesForm"));
    setWindowTitle(QStringLiteral("NotesForm"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("NotesRadioGroup"));
    auto* items = new QVBoxLayout(group);
    Style1 = new QRadioButton(QStringLiteral("1. [примечание: текст - конец примечания]"), group);
    Style2 = new QRadioButton(QStringLiteral("2. [примечание: текст]"), group);
    Style3 = new QRadioButton(QStringLiteral("3. [текст]"), group);
    // One button is checked from the start, so selectedItem returns -1 only if the buttons are
    // unchecked by code.
    Style1->setChecked(true);
    for (QRadioButton* style : {Style1, Style2, Style3})
        items->addWidget(style);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int TNotesForm::selectedItem() const
{
    if (Style1->isChecked())
        return 0;
    if (Style2->isChecked())
        return 1;
    return Style3->isChecked() ? 2 : -1;
}

void TNotesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the main window.
    if (parentWidget() != nullptr)
        move(parentWidget()->geometry().center() - rect().center());
}
