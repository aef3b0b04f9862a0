#include "app/TForm1.h"

#include "app/Forms.h"
#include "app/LongCommand.h"
#include "app/ProductName.h"
#include "app/ProgramIcon.h"
#include "app/Prompts.h"
#include "app/RussianCatalogue.h"
#include "app/TAboutBox.h"
#include "app/TextBridge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>

namespace {
constexpr int FilePage = 0;
constexpr int HomographPage = 1;
} // namespace

TForm1::TForm1(Prompts& prompts, const QString& programFolder)
    : prompts_(prompts), programFolder_(programFolder)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProductName);
    setWindowIcon(programIcon());
    buildLayout();
    buildMenus();
    FormCreate();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        const int leaving = currentPage_;
        currentPage_ = index;
        if (leaving != index)
            guarded([this, leaving] { PageControl1Changing(leaving); });
    });

    resize(1004, 450);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    installRussianCatalogue();
    ControlPanel->hide();
    OpenDialogFolder = programFolder_;
    SaveTextDialogFolder = programFolder_;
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
    // The homograph list, the search pattern, the filter panel and the PLS index are set
    // up here by their subsystems.
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!prompts_.question(this, QStringLiteral("Завершить работу?"))) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    emit shutDown();
}

void TForm1::FormClose()
{
    // A replacement waiting on the question panel ends as if "Отмена" were pressed.
    if (ControlPanel->isVisible())
        ControlPanelTag = 2;
    TextLines.clear();
    HomographLines.clear();
    SortedHomographs.clear();
    WordList.clear();
    WorkList.clear();
    ViewText->clear();
}

void TForm1::PageControl1Changing(int leavingIndex)
{
    if (leavingIndex == FilePage) {
        FileText = viewText();
        ComboBox1->setEnabled(true);
        LinuxSearch->setEnabled(true);
    } else if (leavingIndex == HomographPage) {
        setViewText(FileText);
        ComboBox1->setEnabled(false);
        LinuxSearch->setEnabled(false);
    }
}

void TForm1::setStatus(const QString& text)
{
    StatusBar1->setText(text);
}

std::string TForm1::viewText() const
{
    return toUtf8String(ViewText->toPlainText());
}

void TForm1::setViewText(std::string_view text)
{
    ViewText->setPlainText(toQString(text));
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

void TForm1::ShowHomographsMenuItemClick()
{
    PageControl1->setCurrentWidget(OmografTabSheet);
}
