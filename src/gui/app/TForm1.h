#pragma once

#include "app/FailureText.h"
#include "safety/FileOnDisk.h"
#include "safety/UnsavedWork.h"
#include "document/ProgramFolders.h"
#include "document/RecoveryStore.h"
#include "homographs/FoundTable.h"
#include "review/Replacement.h"
#include "review/StressedVariants.h"
#include "speech/PLSIndex.h"
#include "stress/StressNotation.h"
#include "synthesis/AudioFile.h"
#include "synthesis/Synthesizer.h"
#include "text/ExtractAllWords.h"
#include "text/Lines.h"
#include "text/TextEdits.h"

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class AudioSink;
class FoundTableModel;
class PhraseSpeaker;
class GuideWindow;
class RecentFilesMenu;
class RecoveryKeeper;
struct RecoverySnapshot;
class QEventLoop;
class TFindDialog;
class TReplaceDialog;
class Prompts;
class LongCommand;
class BackgroundWork;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

// The main window: it owns the document, the homograph list, the found table and the
// working lists, and every command is one of its methods. The commands of a subsystem are
// defined in that subsystem's folder (document/, homographs/, review/, ...).
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    TForm1(Prompts& prompts, const verbonik::ProgramFolders& folders);
    ~TForm1() override;

    Prompts& prompts() const { return prompts_; }
    // The program's folder as the user sees it: the user's own folder, where lists are kept
    // and the open dialogs start.
    QString programFolder() const;
    // A file of the program's folder by name: the user's own, else the shipped one.
    QString programFilePath(const QString& name) const;

    // The text of the document view, and a new text for it.
    std::string viewText() const;
    QString viewQText() const;
    void setViewText(std::string_view text);
    // Word wrap of the document view, as the commands switch it.
    void setViewWrapped(bool wrapped);

    // The one-sentence status line.
    void setStatus(const QString& text);
    QString status() const;

    // Shows a failure that a command did not handle; the program carries on.
    void reportError(const QString& text);

    // ---- Components -------------------------------------------------------------------
    QWidget* TopPanel = nullptr;
    QWidget* DBNavigator1 = nullptr;
    QToolButton* NavFirstButton = nullptr;
    QToolButton* NavPriorButton = nullptr;
    QToolButton* NavNextButton = nullptr;
    QToolButton* NavLastButton = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* LinuxSearch = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* FileTabSheet = nullptr;
    QPlainTextEdit* ViewText = nullptr;
    QMenu* FilePopupMenu = nullptr;
    QWidget* ControlPanel = nullptr;
    QPushButton* ControlYesButton = nullptr;
    QPushButton* ControlNoButton = nullptr;
    QPushButton* ControlCancelButton = nullptr;
    QLabel* ControlLabel = nullptr;
    int ControlPanelTag = 0;  // the answer of the question panel: 6 yes, 7 no, 2 cancel

    QWidget* OmografTabSheet = nullptr;
    QGroupBox* Panel4 = nullptr;
    QRadioButton* NoFilterRadio = nullptr;
    QRadioButton* AtMostRadio = nullptr;
    QRadioButton* AtLeastRadio = nullptr;
    QSpinBox* FilterSpinEdit = nullptr;
    QSlider* FilterTrackBar = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;
    QTableView* DBGrid1 = nullptr;
    QMenu* HomographPopupMenu = nullptr;
    QGroupBox* ReplaceRadioGroup = nullptr;
    QRadioButton* ReplaceUnderCursorRadio = nullptr;
    QRadioButton* ReplaceSmartRadio = nullptr;
    QRadioButton* ReplaceBySelectionRadio = nullptr;
    QRadioButton* ReplaceAllRadio = nullptr;
    QCheckBox* FilterCheckBox = nullptr;
    QCheckBox* SelectAllFilteredCheckBox = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* PriorButton = nullptr;
    QPushButton* NextButton = nullptr;
    QListWidget* OmographList = nullptr;

    QLabel* StatusBar1 = nullptr;

    // Menus, in menu-bar order, and their items.
    QMenu* FileMenu = nullptr;
    QMenu* SearchMenu = nullptr;
    QMenu* HomographsMenu = nullptr;
    QMenu* SettingsMenu = nullptr;
    QMenu* UtilitiesMenu = nullptr;
    QMenu* EncodingMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* OpenFileMenuItem = nullptr;
    QAction* SaveFileMenuItem = nullptr;
    QAction* SaveAsFileMenuItem = nullptr;
    QAction* ExitMenuItem = nullptr;
    QAction* EncodingMenuItem = nullptr;
    QAction* AboutMenuItem = nullptr;
    QAction* GuideMenuItem = nullptr;          // "Руководство" F1
    QAction* ShowHomographsMenuItem = nullptr;
    QAction* OpenOmographMenuItem = nullptr;
    QAction* SearchAllMenuItem = nullptr;
    QAction* SearchTwoPassMenuItem = nullptr;
    QAction* SearchOnePassMenuItem = nullptr;
    QAction* FilterMenuItem = nullptr;
    QAction* PatternMenuItem = nullptr;
    QAction* LowerCaseMenuItem = nullptr;
    QAction* HomographLoadMenuItem = nullptr;
    QAction* HomographSaveMenuItem = nullptr;
    QAction* OmographImportMenuItem = nullptr;
    QAction* DeleteHomographsMenuItem = nullptr;
    QAction* AutoNextMenuItem = nullptr;
    QAction* SettingsMenuItem = nullptr;
    QAction* AutoloadIndexMenuItem = nullptr;
    QAction* DeleteAllMenuItem = nullptr;
    QAction* ActionReplace = nullptr;          // F3
    QAction* ActionFilterPrior = nullptr;      // F2
    QAction* ActionFilterNext = nullptr;       // F4
    QAction* ActionDBGridPageUp = nullptr;     // Ctrl+Space
    QAction* ActionDBGridPageDown = nullptr;   // Alt+Space
    QAction* ActionDeleteAll = nullptr;        // Ctrl+N
    QMenu* IvonaMenu = nullptr;                // "Утилиты" → "Ivona  TTS"
    QAction* IndexDicMenuItem = nullptr;
    QAction* LoadIndexPLSMenuItem = nullptr;
    QAction* SaveIndexPLSMenuItem = nullptr;
    QAction* LoadListPLSMenuItem = nullptr;
    QAction* SaveListPLSMenuItem = nullptr;
    QAction* ReplacePLSWordsMenuItem = nullptr;
    QAction* PacketSpliteTXTMenuItem = nullptr;
    QAction* NameListMenuItem = nullptr;       // "Список названий, имен и аббревиатур"
    QAction* ContentsMenuItem = nullptr;       // "Разбить файл на части по оглавлению"
    QAction* NoWrapMenuItem = nullptr;         // "Удалить перенос слов в тексте"
    QAction* AbzacMenuItem = nullptr;          // "Отделить абзацы"
    QAction* NotesMenuItem = nullptr;          // "Вставка примечаний в текст"
    QAction* StressAllWordsMenuItem = nullptr; // "Ударения во всех словах"
    QAction* SeperateParagraphMenuItem = nullptr;
    QAction* RedLinePacketMenuItem = nullptr;
    QAction* FindMenuItem = nullptr;           // "&Найти ..." Ctrl+F
    QAction* ReplaceMenuItem = nullptr;        // "Поиск/замена"
    QAction* ReplacenotRussianMenuItem = nullptr;
    QAction* SearchBadWordsMenuItem = nullptr;
    QAction* UndoMenuItem = nullptr;           // "Отменит&ь" Ctrl+Z
    QAction* CopyToClipboardMenuItem = nullptr;
    QAction* CopyFromClipboardMenuItem = nullptr;
    TFindDialog* FindDialog = nullptr;         // the find command's dialog
    TFindDialog* FindDialog1 = nullptr;        // never shown: carries the replace dialog's search
    TReplaceDialog* ReplaceDialog1 = nullptr;
    QAction* SearchPopupMenuItem = nullptr;
    QAction* CopyPhraseToClipboardMenuItem = nullptr;

    // The found-homograph table and the grid's view of it.
    verbonik::FoundTable Table1;
    FoundTableModel* Table1Model = nullptr;

    // ---- Shared state of the commands -------------------------------------------------
    std::string FileText;                      // the document
    verbonik::Lines TextLines;                 // work copy of the document's lines
    verbonik::Lines HomographLines;            // the homograph list in file order
    verbonik::Lines SortedHomographs;          // the same, sorted, no duplicates ignoring case
    verbonik::StressedVariants HomographVariants; // its stressed variants by homograph
    verbonik::SortedWords WordList;            // distinct words of the text
    verbonik::Lines WorkList;                  // scratch list of one command
    int WordsAround = 3;                       // words kept each side of a homograph
    std::string PatternPrefix;                 // search pattern before "$$"
    std::string PatternSuffix;                 // search pattern after "$$"
    // Separators added to the white-space class of patterns: the search's delimiters and the
    // typographic ones, so search and replacement agree on where a word ends.
    std::string ExtraSpaceChars = std::string(verbonik::ReplacementSeparators);
    int MaxCount = 0;                          // largest `count` after a search
    QString SearchStatus;                      // status line at the end of the last search
    std::string FilterOmograph;                // homograph of the filter
    std::string LowerText;                     // lower-cased FileText for replacements
    int GridVisibleRows = 0;
    int GridRow = 0;
    int NavigatorRecNo = 0;
    bool WasFiltered = false;
    int FindPos = 0;                           // where the next find in the view starts

    verbonik::Lines Fb2Text;                   // the last imported book's lines
    std::string Authors;                       // its header: authors,
    std::string BookTitle;                     // title
    std::string Annotation;                    // and annotation

    verbonik::PLSIndex PLSIndex;               // "grapheme=phoneme" lines of the active dictionaries
    bool PLSIndexLoaded = false;               // built or loaded (false again after a failed load)
    std::string PLSIndexSources;               // the dictionaries it was built from, as described in its file

    QString OpenDialogFolder;                  // initial folder of the open-file dialog
    QString FoundListFileName;                 // default name in the found-list save dialog
    QString FindDialogText;                    // the search text of the find dialog
    QString SaveDialogPath;                    // the save dialog's last file
    QString DocumentPath;                      // the document's file: read from or last saved as
    int SaveDialogFilterIndex = 1;             // and its filter entry, 1 to 4
    bool DocumentReadAsWindows1251 = false;    // the open text came from a Windows-1251 file

    // ---- Commands -----------------------------------------------------------------------
    // "Открыть": asks for a file, then OpenFile.
    void OpenFileMenuItemClick();
    // Loads a text file into the view and FileText; throws verbonik::Error when unreadable.
    void OpenFile(const QString& path);
    // Reads a text file and sets the "Кодировка" caption; returns its prepared lines as one
    // text (they are never held apart: a file of millions of short lines would take far more).
    std::string OpenTXTFile(const QString& path);
    // Imports an FB2 book into Fb2Text and Form3->PreparedLines; the caption stays. False, with
    // nothing changed, when the file gives no text (it is no FB2 book).
    bool OpenFb2(const QString& path);
    // Shows the opened text (made by `documentText` on a worker) in the view and takes it into
    // FileText; its words and characters for the status line.
    struct OpenedCounts {
        std::size_t words = 0;
        std::size_t characters = 0;
    };
    OpenedCounts showOpenedDocument(const std::function<std::string()>& documentText);
    // The view filled with what `viewTextMaker` makes on a worker, and the view's text taken
    // back into UTF-8 on a worker: for whole documents, so the window keeps repainting.
    void fillView(BackgroundWork& background, const std::function<QString()>& viewTextMaker);
    std::string takeViewText(BackgroundWork& background);

    // Where the document is (document/DocumentPlace.cpp). The file of the document with the
    // extension `suffix` (".txt", ".omo"), beside it: what the save dialogs propose; empty
    // when the document comes from no file.
    QString bookFile(const QString& suffix) const;
    // The title bar: "Книга.txt — Вербоник", "*" before the name while the text or the table
    // is unsaved; brought up to date once the current command is over.
    void scheduleTitleUpdate();
    void updateTitle();
    bool unsavedForTitle();

    // Saving (document/SaveFile.cpp); each is true when the file was written.
    bool SaveAsFileMenuItemClick();
    bool SaveFileMenuItemClick();
    bool SaveCurrentFile();

    // Unsaved work (safety/UnsavedWorkQuestion.cpp). Before something discards the text, the table
    // or both, the user may save what is unsaved; false when the action is cancelled. With
    // nothing unsaved it returns `nothingUnsaved` and asks nothing.
    enum class Discarding { Text, Table, TextAndTable };
    enum class UnsavedAnswer { NothingUnsaved, GoOn, Cancel };
    UnsavedAnswer settleUnsavedWork(Discarding what);
    bool textUnsaved();
    bool tableUnsaved() const;
    // Crash recovery (safety/RecoveryCommands.cpp): offers a copy left by a run that ended
    // without closing the window, and restores it.
    void offerRecovery();
    void restoreRecovery(verbonik::ClaimedRecovery& claimed);
    RecoveryKeeper& recoveryKeeper() const { return *recoveryKeeper_; }
    // Files changed by another program (safety/ChangedFileCommands.cpp). Before the document
    // is written over its own file changed since, the user chooses; when the window is
    // activated, such a change is offered for reading again, never read silently over edits.
    enum class ChangedFileAnswer { Write, SaveAs, Cancel };
    ChangedFileAnswer askAboutChangedFile(const QString& target);
    void offerChangedFileReload();
    FileOnDisk& fileOnDisk() { return fileOnDisk_; }

    // Files handed over from outside (command line, drops, recent files), each in turn, a
    // failure reported and the next one tried (app/HandedFiles.cpp).
    void openFiles(const QStringList& paths);
    // A found list (.omo) is loaded as a found list, anything else opened as "Открыть" does.
    void OpenAnyFile(const QString& path);
    // The session ends from outside: nothing is asked, unsaved work stays in the recovery copy,
    // the settings are written and the program ends.
    void endSession();

    // "Недавние файлы": the files opened and saved last.
    RecentFilesMenu& recentFiles() const { return *recentFiles_; }

    void AboutMenuItemClick();
    // "Руководство": the user's guide, beside the main window.
    void GuideMenuItemClick();
    // "Показать омографы": the "Омографы" page.
    void ShowHomographsMenuItemClick();

    // Homograph list (homographs/HomographListCommands.cpp).
    void OpenOmographMenuItemClick();
    void LoadHomographsList(const QString& path);

    // Searches (homographs/SearchCommands.cpp).
    enum class SearchMode { OnePass, TwoPass, All };
    void SearchAllMenuItemClick();
    void SearchTwoPassMenuItemClick();
    void SearchOnePassMenuItemClick();
    void Search(SearchMode mode);
    void BeforeSearch();
    void SearchHomographs(bool lowerMode, int wordsAround);
    void AfterSearch();
    // Removes the processed (reviewed) records from the table.
    void DeleteHomographs();
    // The two-pass search's second pass: the records whose phrase lacks the homograph as the
    // list writes it go.
    void dropRecordsLackingListedHomograph();
    // "Изменить прописные буквы на строчные".
    void LowerCaseMenuItemClick();
    // "Шаблон поиска омографов", and the pattern saved in its dialog.
    void PatternMenuItemClick();
    void applySearchPattern(const QString& pattern);
    // "Настройки": the settings dialog; OK applies the phrase length and the grid colour.
    void SettingsMenuItemClick();
    void applySettings(int wordsAround, const QColor& gridColor);

    // The variant list (review/VariantList.cpp).
    void FillOmographList(const std::string& omograph);
    void Table1AfterScroll();
    void OmografTabSheetShow();
    void DBGrid1CellClick();
    void SearchPopupMenuItemClick();
    void CopyPhraseToClipboardMenuItemClick();
    void OmographListDblClick();

    // The background colour of the found grid (a setting).
    void setGridColor(const QColor& color);
    QColor gridColor() const;

    // "Фильтр" in the "Омографы" menu: the filter panel and the column "Частота".
    void FilterMenuItemClick();

    // Replacement (review/ReplaceCommands.cpp).
    void ActionReplaceExecute();
    void ReplaceSelect(int mode);
    // "Необработанных омографов в тексте: N" as the table stands; the search's status follows.
    QString unprocessedStatus();
    int replaceMode() const;
    void setReplaceMode(int mode);

    // Speech (synthesis/ListenCommands.cpp, synthesis/SpeakPartsCommands.cpp).
    QPushButton* ListenButton = nullptr;       // "Прослушать" F5: the current phrase spoken
    QAction* ActionListen = nullptr;           // F5
    QAction* SpeakPartsMenuItem = nullptr;     // "Файл" → "Озвучить части..."
    void ActionListenExecute();
    // What "Прослушать" says: the current record's phrase with the selected variant.
    verbonik::SpeechScript listenScript() const;
    void SpeakPartsMenuItemClick();
    // The part files of `partsFolder` rendered into `audioFolder`; false when cancelled or
    // when there was nothing to render.
    bool SpeakParts(const QString& partsFolder, const QString& audioFolder, verbonik::AudioFormat format);
    // The synthesizer both commands use and where "Прослушать" plays (tests put their own).
    void setSpeech(verbonik::SynthesizerFactory makeSynthesizer, std::unique_ptr<AudioSink> sink);
    PhraseSpeaker* phraseSpeaker() const { return phraseSpeaker_; }

    // Navigation, quick search and filters (review/Navigation.cpp, review/Filters.cpp).
    bool Table1FilterRecord(const verbonik::FoundRecord& record) const;
    void FilterCheckBoxChange();
    void ActionFilterNextExecute();
    void ActionFilterPriorExecute();
    void DBNavigator1Click(QToolButton* button);
    void ActionDBGridPageUpExecute();
    void ActionDBGridPageDownExecute();
    void ComboBox1Change();
    void LinuxSearchChange();
    void LinuxSearchEditingDone();
    void FilterTrackBarChange();
    void OkBitBtnClick();
    void CancelBitBtnClick();
    void SelectAllFilteredCheckBoxChange();
    void SelectAllFilteredCheckBoxClick(bool checked);

    // Found-homograph files and import (review/FoundListCommands.cpp).
    bool HomographSaveMenuItemClick();
    void HomographSave(const QString& path);
    void HomographLoadMenuItemClick();
    void HomographLoad(const QString& path);
    void OmographImportMenuItemClick();
    void OmographImport(const QString& path);
    void DeleteHomographsMenuItemClick();
    void ActionDeleteAllExecute();
    void DeleteAll();

    // PLS dictionaries and their index (speech/PlsIndexCommands.cpp).
    // Appends the entries of one dictionary; `silent` keeps the status line as it is.
    void IndexPLS(const QString& fileName, bool silent);
    // Empties the index and reads every active dictionary (start-up).
    void IndexingPLS(bool silent);
    // Every dictionary of the list into the index in turn, the progress bar following.
    void indexEachDictionary(const verbonik::Lines& dictionaries, bool silent, LongCommand& busy);
    // Loads "IndexPLS.index" from the user's data folder; `silent` suppresses every message.
    void LoadingIndexPLS(bool silent);
    // The index file: "IndexPLS.index" in the user's data folder, never the current folder.
    QString indexFilePath() const;
    // Writes it, with the description of its dictionaries beside it; throws verbonik::Error.
    void writeIndexFile();
    void IndexDicMenuItemClick();
    void LoadIndexPLSMenuItemClick();
    void SaveIndexPLSMenuItemClick();
    void LoadListPLSMenuItemClick();
    void LoadListPLS(const QString& path);
    void SaveListPLSMenuItemClick();
    void SaveListPLS(const QString& path);

    // Phoneme replacement (speech/PhonemeCommands.cpp).
    // Replaces the known words of `text`; the lines go to TextLines. Returns the number of
    // distinct words replaced.
    std::size_t SearchPLSWords(std::string_view text, bool showProgress);
    // The open document's run, up to the preview in Form3; false when there are no dictionaries.
    bool ReplaceCurrentFile();
    void ReplacePLSWordsMenuItemClick();
    // The batch: the dialog, then PacketSplite with its choices.
    void PacketSpliteTXTMenuItemClick();
    void PacketSplite();

    // Find and replace in the view (document/FindReplaceCommands.cpp).
    void FindMenuItemClick();
    void TFindDialogFind();
    void TFindDialogClose();
    void ReplaceMenuItemClick();
    void ReplaceDialog1Show();
    void ReplaceDialog1Find();
    void FindDialog1Find();
    void ReplaceDialog1Replace();
    void ReplaceDialog1ReplaceAll();
    void ReplaceDialog1CanClose();
    void CopyToClipboardSelectedTextClick();
    void CopyFromClipboardClick();
    void UndoMenuItemClick();
    // The caret of the view in characters from the start of the text.
    int caretCharacterPosition() const;
    // Selects `length` characters of the view from character `start` (0-based).
    void selectInView(int start, int length);

    // Clean-ups (cleanup/CleanupCommands.cpp).
    void ReplacenotRussianMenuItemClick();
    void SearchBadWordsMenuItemClick();
    // Fills WorkList with what `find` takes from the view's lines (on a worker) and offers it
    // in the words dialog under `title`, its yes button saying `yesText`, the items `marked`
    // accepts set apart; `noneFound` when there is none.
    enum class WordsOffer { NoneFound, Declined, Accepted };
    WordsOffer offerWordsFound(const QString& title, const QString& yesText,
                               const std::function<verbonik::Lines(const verbonik::Lines&)>& find,
                               const QString& noneFound, bool (*marked)(std::string_view) = nullptr);
    // The replacement passes after the words dialog, with its ticks and confirmation box.
    void ReplaceForeignWords();
    void CompressSpacedWords();
    // Shows the question panel and waits for its answer: 6 yes, 7 no, 2 cancel.
    int askControlPanel();

    // Other clean-ups (cleanup/TextCleanupCommands.cpp).
    void NameListMenuItemClick();
    void NoWrapMenuItemClick();
    void AbzacMenuItemClick();
    // Makes the edits `change` gives for the view's text (worked out on a worker, the window
    // repainting) as one step for "Отменить"; their number.
    std::size_t changeViewText(const std::function<verbonik::TextEdits(std::string_view text)>& change);
    // Paragraphs, contents and notes (speech/ParagraphCommands.cpp, ContentsCommands.cpp,
    // NotesCommands.cpp).
    void SeperateParagraphMenuItemClick();
    void RedLinePacketMenuItemClick();
    void RedLinePacket();
    void ContentsMenuItemClick();
    void NotesMenuItemClick();
    // "Ударения во всех словах" and its "Замена" (stress/AllWordStressCommands.cpp).
    void StressAllWordsMenuItemClick();
    void StressAllWords();

    // Stress notations (stress/StressCommands.cpp). Inside the program a stress is a capital
    // vowel; the document's stresses leave it (saving, previews, part files) in
    // DocumentStressNotation: the notation its file was written in, else the setting.
    verbonik::StressNotation DocumentStressNotation = verbonik::StressNotation::Capital;
    QAction* WriteStressesMenuItem = nullptr;  // "Утилиты" → "Записать ударения как…"
    // The setting "Ударение в тексте".
    verbonik::StressNotation settingStressNotation() const;
    // The stressed variants of the loaded homograph list and FirstLetterStresses.
    verbonik::StressedSpellings stressedSpellings() const;
    // "слово=Слово" for each word "Ударения во всех словах" stressed on its first letter in the
    // open text: that capital is a stress, not a sentence's start, when the text is written out.
    verbonik::Lines FirstLetterStresses;
    // Another text takes the document's place: its stresses leave in the setting's notation.
    void forgetDocumentStresses();
    // How the open document's stresses are written out, and how a file read as `read` is.
    verbonik::StressWriter documentStressWriter() const;
    verbonik::StressWriter stressWriterFor(const verbonik::ReadStressMarks& read) const;
    // `documentText` with its "+" and U+0301 stresses read into capital vowels (on the worker
    // that runs it); what was read goes to StressesRead.
    std::function<std::string()> readingStresses(std::function<std::string()> documentText);
    verbonik::ReadStressMarks StressesRead;    // of the file opened last (its text left empty)
    // After a file is opened: the document keeps the notation it was read in; the status
    // line's addition ("" when no stress was read).
    QString takeStressesRead();
    // The setting was changed: the open document is written in the new notation.
    void stressNotationChosen(verbonik::StressNotation notation);
    void WriteStressesMenuItemClick();
    // The open text written in `notation` in place, as one step for "Отменить".
    void WriteStressesAs(verbonik::StressNotation notation);

    // Selects the first occurrence of `text` in the view at character `startPos` (from 1) or
    // later (`down`), or ending there or earlier; returns its position or 0
    // (document/FindInMemo.cpp).
    int FindInMemo(const QString& text, int startPos, bool down);

signals:
    // The window stands on the screen and its start-up questions are answered.
    void startedUp();
    // The user confirmed "Завершить работу?" and the window has shut down.
    void shutDown();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The window activated again: the document's file is looked at (safety/ChangedFileCommands.cpp).
    void changeEvent(QEvent* event) override;

private:
    // Runs a command started by the user; a failure it does not handle is reported.
    template <typename Command>
    void guarded(Command command)
    {
        try {
            command();
        } catch (const std::exception& failure) {
            reportError(failureText(failure));
        }
    }
    template <typename Sender, typename Signal, typename Result>
    void connectCommand(Sender* sender, Signal signal, Result (TForm1::*command)())
    {
        connect(sender, signal, this, [this, command] { guarded([this, command] { (this->*command)(); }); });
    }

    // Layout, in TForm1Layout.cpp.
    void buildLayout();
    QWidget* buildTopPanel();
    QWidget* buildFilePage();
    QWidget* buildHomographPage();
    QWidget* buildReplacePanel();
    void buildFilterPanel();
    void buildGrid();
    void buildMenus();
    void buildFindDialogs();
    void buildActions();
    void connectGrid();
    void connectReviewControls();
    // Records of the table, in order, that the filter in force shows.
    std::size_t firstShownRecordWhere(const std::function<bool(const verbonik::FoundRecord&)>& condition) const;
    // Next or previous record, or homograph under the homograph filter.
    void stepThroughTable(bool forward);
    // Grid rows shown and the row of the current record, for paging.
    void measureGrid();
    // A page of records down or up, with the metrics measured last.
    void pageDown();
    void pageUp();
    void fillComboBox(const verbonik::Lines& omographs);
    // The found table emptied (another text was opened), its former records freed beside the
    // window; the drop-down list and the variant list go with them.
    void emptyFoundTable();
    // A loaded list whose phrases the open text does not hold is told, with their number.
    void tellPhrasesNotInText(std::size_t notFound);
    // A loaded or restored table: the drop-down list, the frequency bounds, the first record.
    void showLoadedTable();
    // The recovery copy follows the view's edits and the table's changes.
    void startRecoveryKeeper();
    // A copy of the work for the recovery folder; nothing when nothing is unsaved.
    std::optional<RecoverySnapshot> recoverySnapshot(std::optional<std::uint64_t> tableRevisionInCopy,
                                                     std::optional<std::uint64_t> textVersionInCopy,
                                                     bool windowMayRepaint);

    // Start-up and shut-down, in TForm1.cpp.
    void FormCreate();
    void FormShowFirstTime();
    void FormClose();
    // A replacement waiting on the question panel ends as if "Отмена" were pressed.
    void cancelControlPanelQuestion();
    // "Автозагрузка PLS словарей": the index at start-up, and its file at exit.
    void autoloadIndexAtStart();
    void saveIndexAtExit();
    void PageControl1Changing(int leavingIndex);
    LongCommand startLongCommand(const QString& waitingText);
    void applyViewWrap();
    // The view holds FileText as it is now.
    void markViewInSync();
    bool viewHoldsFileText() const;

    Prompts& prompts_;
    verbonik::ProgramFolders folders_;
    bool shownOnce_ = false;
    int currentPage_ = 0;
    bool gridFollowing_ = false;  // the grid is being moved to the table's cursor
    bool viewWrapped_ = false;    // word wrap the commands asked for in the document view
    bool viewInSync_ = false;                  // the view is unchanged since it held FileText
    std::size_t syncedTextHash_ = 0;           // FileText's hash at that moment
    bool lastReplaceWasAll_ = false;           // the replace dialog's last action was "Заменить все"
    QEventLoop* controlPanelWait_ = nullptr;   // the question panel's wait, while it runs
    UnsavedWork unsavedWork_;                  // what was opened, saved or loaded last
    RecoveryKeeper* recoveryKeeper_ = nullptr; // the recovery copy of unsaved work
    std::uint64_t viewVersion_ = 0;            // grows with every change of the view's text
    FileOnDisk fileOnDisk_;                    // the document's file as last read or written
    bool offeringReload_ = false;              // the reload question is up
    RecentFilesMenu* recentFiles_ = nullptr;
    GuideWindow* guideWindow_ = nullptr;       // made when first asked for
    verbonik::SynthesizerFactory synthesizerFactory_;
    PhraseSpeaker* phraseSpeaker_ = nullptr;
    void buildSpeech();
    bool titleUpdatePending_ = false;
};
