#include "app/TForm1.h"

#include "app/BackgroundWork.h"
#include "app/FileDrops.h"
#include "app/Forms.h"
#include "app/GuideWindow.h"
#include "app/LongCommand.h"
#include "app/ProductName.h"
#include "app/ProgramIcon.h"
#include "app/Prompts.h"
#include "safety/RecoveryKeeper.h"
#include "app/RussianCatalogue.h"
#include "app/StartUpNotices.h"
#include "app/TAboutBox.h"
#include "app/TextBridge.h"
#include "app/ViewFill.h"
#include "document/SlicedUndo.h"
#include "document/TFindDialog.h"
#include "document/TReplaceDialog.h"
#include "homographs/FoundTableModel.h"
#include "settings/PersistedSettings.h"
#include "settings/TForm2.h"
#include "settings/TForm4.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QEventLoop>
#include <QGroupBox>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int FilePage = 0;
constexpr int HomographPage = 1;
} // namespace

TForm1::TForm1(Prompts& prompts, const verbonik::ProgramFolders& folders)
    : prompts_(prompts), folders_(folders)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProductName);
    setWindowIcon(programIcon());
    buildLayout();
    buildMenus();
    buildSpeech();
    buildFindDialogs();
    FormCreate();
    startRecoveryKeeper();
    connect(new FileDrops(this, ViewText->viewport()), &FileDrops::dropped, this, &TForm1::openFiles);
    connectGrid();
    connectReviewControls();
    // A tick or a deletion in the table is work the title tells of.
    connect(Table1Model, &QAbstractItemModel::dataChanged, this, &TForm1::scheduleTitleUpdate);
    connect(Table1Model, &QAbstractItemModel::modelReset, this, &TForm1::scheduleTitleUpdate);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        const int leaving = currentPage_;
        currentPage_ = index;
        if (leaving == index)
            return;
        guarded([this, leaving] { PageControl1Changing(leaving); });
        if (index == HomographPage)
            guarded([this] { OmografTabSheetShow(); });
    });

    resize(1004, 450);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1()
{
    // The recovery copy's worker may be reading the found table: it is done before the table goes.
    if (recoveryKeeper_ != nullptr) {
        disconnect(ViewText->document(), nullptr, this, nullptr);
        Table1.removeListener(recoveryKeeper_);
        delete recoveryKeeper_;
        recoveryKeeper_ = nullptr;
    }
}

QString TForm1::programFolder() const
{
    return QFile::decodeName(QByteArray::fromStdString(folders_.user.string()));
}

QString TForm1::programFilePath(const QString& name) const
{
    const std::filesystem::path found = folders_.find(QFile::encodeName(name).toStdString());
    return QFile::decodeName(QByteArray::fromStdString(found.string()));
}

void TForm1::buildFindDialogs()
{
    FindDialog = new TFindDialog(this);
    FindDialog1 = new TFindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));
    ReplaceDialog1 = new TReplaceDialog(this);
    connect(FindDialog, &TFindDialog::findNext, this, [this] { guarded([this] { TFindDialogFind(); }); });
    connect(FindDialog, &TFindDialog::closed, this, [this] { guarded([this] { TFindDialogClose(); }); });
    connect(ReplaceDialog1, &TReplaceDialog::shown, this, [this] { guarded([this] { ReplaceDialog1Show(); }); });
    connect(ReplaceDialog1, &TReplaceDialog::find, this, [this] { guarded([this] { ReplaceDialog1Find(); }); });
    connect(ReplaceDialog1, &TReplaceDialog::replace, this, [this] { guarded([this] { ReplaceDialog1Replace(); }); });
    connect(ReplaceDialog1, &TReplaceDialog::replaceAll, this,
            [this] { guarded([this] { ReplaceDialog1ReplaceAll(); }); });
    connect(ReplaceDialog1, &TReplaceDialog::closing, this, [this] { guarded([this] { ReplaceDialog1CanClose(); }); });
    ViewText->installEventFilter(this);
    ViewText->viewport()->installEventFilter(this);
    // A large clean-up is undone a slice at a time, the window repainting between them.
    new SlicedUndo(ViewText, [this](const std::function<bool()>& nextStep, std::size_t total) {
        BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
        std::size_t done = 1;
        do
            background.pump(done++, total);
        while (nextStep());
    });
    connect(ViewText->document(), &QTextDocument::contentsChanged, this, [this] {
        viewInSync_ = false;
        scheduleTitleUpdate();
    });
}

void TForm1::FormCreate()
{
    installRussianCatalogue();
    ControlPanel->hide();
    OpenDialogFolder = programFolder();
    FileText.clear();
    WordsAround = 3;
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    guarded([this] { FormShowFirstTime(); });
}

void TForm1::FormShowFirstTime()
{
    showStartUpNotices(prompts_, this);

    const QString listName = Form2->LabeledEdit1->text();
    if (HomographLines.empty() && !listName.isEmpty())
        LoadHomographsList(programFilePath(listName));

    // The save dialogs start where the book is, whatever this option says.
    const bool inProgramFolder = Form2->OpenFileCheckBox->isChecked();
    OpenDialogFolder = inProgramFolder ? programFolder() : QString();

    const std::string pattern = toUtf8String(Form4->RegExpPatternEdit->text());
    const std::size_t placeholder = pattern.find("$$");
    PatternPrefix = placeholder == std::string::npos ? std::string() : pattern.substr(0, placeholder);
    PatternSuffix = placeholder == std::string::npos ? std::string() : pattern.substr(placeholder + 2);

    // "Фильтр" starts checked; toggling it once hides the filter panel and "Частота".
    FilterMenuItem->setChecked(!FilterMenuItem->isChecked());
    FilterMenuItemClick();

    autoloadIndexAtStart();
    // Asked once the window stands on the screen, so the user sees what would be restored into.
    QTimer::singleShot(0, this, [this] {
        guarded([this] { offerRecovery(); });
        emit startedUp();
    });
}

void TForm1::FilterMenuItemClick()
{
    // The action has already inverted its check mark.
    const bool shown = FilterMenuItem->isChecked();
    DBGrid1->setColumnHidden(FoundTableModel::CountColumn, !shown);
    Panel4->setVisible(shown);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Unsaved work is asked about instead of "Завершить работу?".
    UnsavedAnswer unsaved = UnsavedAnswer::Cancel;
    guarded([this, &unsaved] { unsaved = settleUnsavedWork(Discarding::TextAndTable); });
    if (unsaved == UnsavedAnswer::Cancel ||
        (unsaved == UnsavedAnswer::NothingUnsaved && !prompts_.question(this, QStringLiteral("Завершить работу?")))) {
        event->ignore();
        return;
    }
    guarded([this] { saveIndexAtExit(); });
    FormClose();
    event->accept();
    emit shutDown();
}

void TForm1::cancelControlPanelQuestion()
{
    if (ControlPanel->isVisible())
        ControlPanelTag = 2;
    if (controlPanelWait_ != nullptr)
        controlPanelWait_->quit();
}

void TForm1::endSession()
{
    cancelControlPanelQuestion();
    // Nobody is there to answer a message box as the session ends: a failure is only told on
    // the error stream, and the program ends all the same.
    const auto tryStep = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "verbonik: %s\n", failureText(failure).toUtf8().constData());
        }
    };
    tryStep([this] { recoveryKeeper_->writeNow(); });
    tryStep([] { saveSettings(); });
    emit shutDown();
}

void TForm1::FormClose()
{
    cancelControlPanelQuestion();
    // The work was saved or let go by the user: no recovery copy stays.
    recoveryKeeper_->discard();
    TextLines.clear();
    HomographLines.clear();
    SortedHomographs.clear();
    WordList.clear();
    WorkList.clear();
    ViewText->clear();
    Table1.clear();
    // The program ends: the windows' settings are written.
    guarded([] { saveSettings(); });
}

void TForm1::SettingsMenuItemClick()
{
    Form2->open();
}

void TForm1::applySettings(int wordsAround, const QColor& gridColor)
{
    WordsAround = wordsAround;
    setGridColor(gridColor);
}

void TForm1::PageControl1Changing(int leavingIndex)
{
    // The text moves between the view and FileText only when one of them changed since they
    // were last the same.
    const bool inSync = viewHoldsFileText();
    if (leavingIndex == FilePage) {
        if (!inSync) {
            BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
            FileText = takeViewText(background);
        }
        markViewInSync();
        ComboBox1->setEnabled(true);
        LinuxSearch->setEnabled(true);
    } else if (leavingIndex == HomographPage) {
        if (!inSync) {
            BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
            fillView(background, [this] { return toViewText(FileText); });
        }
        markViewInSync();
        ComboBox1->setEnabled(false);
        LinuxSearch->setEnabled(false);
    }
}

bool TForm1::viewHoldsFileText() const
{
    return viewInSync_ && std::hash<std::string>{}(FileText) == syncedTextHash_;
}

void TForm1::markViewInSync()
{
    viewInSync_ = true;
    syncedTextHash_ = std::hash<std::string>{}(FileText);
    scheduleTitleUpdate();
}

void TForm1::setStatus(const QString& text)
{
    StatusBar1->setText(text);
    // Every command tells its end here: the title follows what it did.
    scheduleTitleUpdate();
}

QString TForm1::viewQText() const
{
    return fromViewRawText(ViewText->document()->toRawText());
}

std::string TForm1::viewText() const
{
    return toUtf8String(viewQText());
}

void TForm1::setViewText(std::string_view text)
{
    BackgroundWork background(this, StatusBar1, ProgressBar1, QString(), BackgroundWork::Look::AsItIs);
    fillView(background, [text] { return toViewText(text); });
}

void TForm1::fillView(BackgroundWork& background, const std::function<QString()>& viewTextMaker)
{
    // The former document goes first, so two whole documents are never held at once.
    ViewText->clear();
    QString shown;
    background.run([&](const BackgroundProgress&) { shown = viewTextMaker(); });
    // The window repaints while the view takes the text; `background` keeps its input off.
    fillViewInSlices(ViewText, shown, [&background](qsizetype done, qsizetype total) {
        background.pump(static_cast<std::size_t>(done), static_cast<std::size_t>(total));
    });
    applyViewWrap();
}

std::string TForm1::takeViewText(BackgroundWork& background)
{
    // A view unchanged since it was filled holds FileText: no conversion needed.
    if (viewHoldsFileText())
        return FileText;
    return readViewInSlices(ViewText->document(), [&background](qsizetype done, qsizetype total) {
        background.pump(static_cast<std::size_t>(done), static_cast<std::size_t>(total));
    });
}

void TForm1::setViewWrapped(bool wrapped)
{
    viewWrapped_ = wrapped;
    applyViewWrap();
}

void TForm1::applyViewWrap()
{
    // A line too long to lay out unwrapped (the editor measures lines in a fixed-point range
    // of about 30 million pixels) is wrapped whatever the commands asked for, so it can be
    // scrolled to its end and is drawn right.
    constexpr int LongestUnwrappedLine = 200000;
    bool wrapped = viewWrapped_;
    for (QTextBlock block = ViewText->document()->begin(); !wrapped && block.isValid(); block = block.next())
        wrapped = block.length() > LongestUnwrappedLine;
    const auto mode = wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    if (ViewText->lineWrapMode() != mode)
        ViewText->setLineWrapMode(mode);
}

QString TForm1::status() const
{
    return StatusBar1->text();
}

void TForm1::reportError(const QString& text)
{
    prompts_.error(this, text);
}

LongCommand TForm1::startLongCommand(const QString& waitingText)
{
    return LongCommand(StatusBar1, ProgressBar1, waitingText);
}

void TForm1::AboutMenuItemClick()
{
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

void TForm1::GuideMenuItemClick()
{
    if (guideWindow_ == nullptr)
        guideWindow_ = new GuideWindow(this);
    guideWindow_->show();
    guideWindow_->raise();
    guideWindow_->activateWindow();
}

void TForm1::ShowHomographsMenuItemClick()
{
    PageControl1->setCurrentWidget(OmografTabSheet);
}
