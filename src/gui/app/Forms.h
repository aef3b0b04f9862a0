#pragma once

class Prompts;
namespace verbonik {
struct ProgramFolders;
}
class TForm1;
class TDualListDialog;
class TForm2;
class TForm3;
class TForm4;
class TBatchForm;
class TListForm;
class TContentsForm;
class TWordsListForm;
class TNotesForm;
class TAboutBox;

// The eleven windows of the program; they live from start-up to exit.
extern TForm1* Form1;
extern TDualListDialog* DualListDialog1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TBatchForm* BatchForm;
extern TListForm* ListForm;
extern TContentsForm* ContentsForm;
extern TWordsListForm* WordsListForm;
extern TNotesForm* NotesForm;
extern TAboutBox* AboutBox;

// Creates the windows in their start-up order: the main window first, the about box last.
void createForms(Prompts& prompts, const verbonik::ProgramFolders& folders);
// Destroys them, the main window last.
void destroyForms();
