/*
 * Holds the program-wide window pointers. Creates the main window first and then the ten others
 * with it as parent, and connects the search-pattern and settings dialogs' signals to it.
 * destroyForms deletes the children before Form1 and nulls each pointer. A child deleted first
 * leaves its parent's children, so Form1's deletion does not reach it again.
 */
#include "app/Forms.h"

#include "app/TAboutBox.h"
#include "app/TForm1.h"
#include "cleanup/TListForm.h"
#include "cleanup/TWordsListForm.h"
#include "settings/PersistedSettings.h"
#include "settings/TForm2.h"
#include "settings/TForm4.h"
#include "speech/TBatchForm.h"
#include "speech/TContentsForm.h"
#include "speech/TDualListDialog.h"
#include "speech/TForm3.h"
#include "speech/TNotesForm.h"
#include "stress/StressNotationBox.h"

TForm1* Form1 = nullptr;
TDualListDialog* DualListDialog1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TBatchForm* BatchForm = nullptr;
TListForm* ListForm = nullptr;
TContentsForm* ContentsForm = nullptr;
TWordsListForm* WordsListForm = nullptr;
TNotesForm* NotesForm = nullptr;
TAboutBox* AboutBox = nullptr;

namespace {

// Takes the pointer by reference so it can be nulled; deleting a null pointer does nothing, so a
// second call is harmless.
template <typename Form>
void destroy(Form*& form)
{
    delete form;
    form = nullptr;
}

} // namespace

void createForms(Prompts& prompts, const verbonik::ProgramFolders& folders)
{
    Form1 = new TForm1(prompts, folders);
    // The dual-list, batch and list windows are given this folder, so Form1 must be constructed
    // before them.
    const QString programFolder = Form1->programFolder();
    DualListDialog1 = new TDualListDialog(prompts, programFolder, Form1);
    Form2 = new TForm2(prompts, folders, Form1);
    Form3 = new TForm3(prompts, Form1);
    Form4 = new TForm4(Form1);
    BatchForm = new TBatchForm(prompts, programFolder, Form1);
    ListForm = new TListForm(prompts, programFolder, Form1);
    ContentsForm = new TContentsForm(Form1);
    WordsListForm = new TWordsListForm(Form1);
    NotesForm = new TNotesForm(Form1);
    AboutBox = new TAboutBox(Form1);
    QObject::connect(Form4, &TForm4::patternSaved, Form1, &TForm1::applySearchPattern);
    QObject::connect(Form2, &TForm2::applied, Form1, &TForm1::applySettings);
    QObject::connect(Form2->StressNotationGroup, &StressNotationBox::chosen, Form1, &TForm1::stressNotationChosen);
    // The stored settings reach the controls before the main window's show step reads them.
    loadSettings();
    // A text typed or pasted before any file is opened is saved in the setting's notation.
    Form1->DocumentStressNotation = Form2->StressNotationGroup->notation();
}

void destroyForms()
{
    destroy(AboutBox);
    destroy(NotesForm);
    destroy(WordsListForm);
    destroy(ContentsForm);
    destroy(ListForm);
    destroy(BatchForm);
    destroy(Form4);
    destroy(Form3);
    destroy(Form2);
    destroy(DualListDialog1);
    destroy(Form1);
}
