/*
 * Builds the settings dialog in code and keeps its dictionary choices undoable. The constructor
 * lays out a read-only homograph file field, which is filled by clicks in the *.hmg list, and a
 * page with the phrase length, the PLS folder, the grid colour and the folder option. A second
 * page holds the stress notation box. Each showing records the active list and the PLS folder;
 * reject puts both back, while ok copies the order dialog's active list into List2 and emits
 * applied.
 */
#include "settings/TForm2.h"

#include "app/Forms.h"
#include "app/Prompts.h"
#include "speech/DictionaryList.h"
#include "speech/DualListBox.h"
#include "speech/TDualListDialog.h"
#include "stress/StressNotationBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sets the object name from a Latin-1 literal and returns the same pointer, so a widget is
// created, named and stored in one expression; this includes a button made by
// QDialogButtonBox::addButton.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TForm2::TForm2(Prompts& prompts, const verbonik::ProgramFolders& folders, QWidget* parent)
    : QDialog(parent), prompts_(prompts), folders_(folders)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Настройки"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(472, 446);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Список омографов: "), this));
    LabeledEdit1 = named(new QLineEdit(QStringLiteral("Homographs.hmg"), this), "LabeledEdit1");
    LabeledEdit1->setReadOnly(true);
    LabeledEdit1->setFocusPolicy(Qt::ClickFocus);  // not reached by Tab
    top->addWidget(LabeledEdit1, 1);
    layout->addLayout(top);

    PageControl = named(new QTabWidget(this), "PageControl");
    auto* homographPage = new QWidget(PageControl);
    // Must come before the connects below, because FileListBox1, PLSDirectoryButton and
    // ColorButton1 stay null until this call creates them.
    buildHomographPage(homographPage);
    PageControl->addTab(homographPage, QStringLiteral("Homograph"));
    auto* phonemesPage = new QWidget(PageControl);
    auto* phonemes = new QVBoxLayout(phonemesPage);
    StressNotationGroup = new StressNotationBox(this);
    phonemes->addWidget(StressNotationGroup);
    phonemes->addStretch(1);
    PageControl->addTab(phonemesPage, QStringLiteral("Phonemes"));
    layout->addWidget(PageControl, 1);

    auto* buttons = new QDialogButtonBox(this);
    OKButton = named(buttons->addButton(QDialogButtonBox::Ok), "OKButton");
    CancelButton = named(buttons->addButton(QDialogButtonBox::Cancel), "CancelButton");
    ResetButton = named(buttons->addButton(QStringLiteral("Сброс"), QDialogButtonBox::ResetRole), "ResetButton");
    OKButton->setDefault(true);
    layout->addWidget(buttons);

    connect(OKButton, &QPushButton::clicked, this, &TForm2::ok);
    connect(CancelButton, &QPushButton::clicked, this, &TForm2::cancel);
    connect(ResetButton, &QPushButton::clicked, this, &TForm2::reset);
    // A click copies the file name into the read-only field, which is how a homograph list is
    // picked here.
    connect(FileListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LabeledEdit1->setText(item->text()); });
    connect(PLSDirectoryButton, &QToolButton::clicked, this, &TForm2::choosePLSFolder);
    connect(ColorButton1, &QPushButton::clicked, this, &TForm2::chooseColor);

    setColor(Qt::white);
    resetColor_ = color_;
    refreshFileList();
}

void TForm2::buildHomographPage(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    FileListBox1 = named(new QListWidget(page), "FileListBox1");
    grid->addWidget(FileListBox1, 0, 0, 4, 1);

    auto* words = new QHBoxLayout;
    words->addWidget(new QLabel(QStringLiteral("Число слов во\nфразе до и \nпосле омографа"), page));
    SpinEdit1 = named(new QSpinBox(page), "SpinEdit1");
    // The range is 1 to 4 and the start value is 3, the same value reset sets.
    SpinEdit1->setRange(1, 4);
    SpinEdit1->setValue(3);
    SpinEdit1->setAlignment(Qt::AlignCenter);
    QFont large = SpinEdit1->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    SpinEdit1->setFont(large);
    words->addWidget(SpinEdit1);
    grid->addLayout(words, 0, 1);

    auto* pls = new QVBoxLayout;
    pls->addWidget(new QLabel(QStringLiteral("Словари PLS:"), page));
    auto* folder = new QHBoxLayout;
    PLSDirectoryEdit = named(new QLineEdit(page), "PLSDirectoryEdit");
    PLSDirectoryButton = named(new QToolButton(page), "PLSDirectoryButton");
    PLSDirectoryButton->setText(QStringLiteral("..."));
    folder->addWidget(PLSDirectoryEdit, 1);
    folder->addWidget(PLSDirectoryButton);
    pls->addLayout(folder);
    grid->addLayout(pls, 1, 1);

    auto* phrases = new QGroupBox(QStringLiteral("Фразы с омографами"), page);
    auto* colour = new QHBoxLayout(phrases);
    colour->addWidget(new QLabel(QStringLiteral("Цвет фона "), phrases));
    ColorButton1 = named(new QPushButton(phrases), "ColorButton1");
    ColorButton1->setFixedSize(48, 24);
    ColorButton1->setAccessibleName(QStringLiteral("Цвет фона"));
    colour->addWidget(ColorButton1);
    colour->addStretch(1);
    grid->addWidget(phrases, 2, 1);

    auto* open = new QHBoxLayout;
    OpenFileCheckBox = named(new QCheckBox(page), "OpenFileCheckBox");
    OpenFileCheckBox->setChecked(true);
    open->addWidget(OpenFileCheckBox);
    open->addWidget(new QLabel(QStringLiteral("Открывать\nфайлы в папке \nпрограммы"), page));
    open->addStretch(1);
    grid->addLayout(open, 3, 1);
}

// Keeps the colour for color() and ok, and fills the button through a style sheet built from
// QColor::name, which gives #rrggbb: white gives "background-color: #ffffff;".
void TForm2::setColor(const QColor& color)
{
    color_ = color;
    ColorButton1->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
}

void TForm2::refreshFileList()
{
    // The user's own lists and the shipped ones, each name once: a name of both folders is the
    // user's copy, as loading it by name finds.
    FileListBox1->clear();
    for (const std::string& name : folders_.fileNames(".hmg"))
        FileListBox1->addItem(QFile::decodeName(QByteArray::fromStdString(name)));
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The snapshots are taken at each showing rather than once, so reject returns to List2 as it
    // stood when this showing began.
    listWhenShown_ = List2;
    // The order dialog shows the active list even when List2 was loaded from the settings
    // file or a list file, so OK never replaces it by a stale copy.
    DualListDialog1->setActiveList(List2);
    folderWhenShown_ = PLSDirectoryEdit->text();
    refreshFileList();
    // Centres the dialog on its screen's available area. For a 1920x1040 area at the origin,
    // QRect::center gives (959,519), and this 472x446 rect gives (235,222), so the dialog moves to
    // (724,297). With no screen, the position stays as it was.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm2::choosePLSFolder()
{
    // The order dialog starts again from List2 on each call.
    DualListDialog1->setActiveList(List2);
    const QString folder =
        prompts_.folderName(this, QStringLiteral("Словари PLS: ") + folderWhenShown_, PLSDirectoryEdit->text());
    // An empty name means nothing was chosen, so the folder field and List2 stay as they were.
    if (folder.isEmpty())
        return;
    // Kept so that cancelling the order dialog below gives back the list it held before its items
    // were replaced.
    const verbonik::Lines remembered = DualListDialog1->activeList();
    QStringList dictionaries;
    for (const std::string& path : verbonik::findFilesRecursively(QFile::encodeName(folder).toStdString(), ".pls"))
        dictionaries.append(QFile::decodeName(QByteArray::fromStdString(path)));
    DualListDialog1->setItems(DualListDialog1->ListBox1, dictionaries);
    if (prompts_.execDialog(DualListDialog1) != QDialog::Accepted)
        DualListDialog1->setActiveList(remembered);
    // The folder is taken even when the order dialog was cancelled; reject puts folderWhenShown_
    // back.
    PLSDirectoryEdit->setText(folder);
}

void TForm2::chooseColor()
{
    const QColor chosen = prompts_.color(this, color_);
    if (chosen.isValid())
        setColor(chosen);
}

void TForm2::ok()
{
    // List2 becomes whatever the order dialog now holds, including an order arranged after a
    // folder choice. applied is emitted before accept, while the dialog is still open.
    List2 = DualListDialog1->activeList();
    emit applied(SpinEdit1->value(), color_);
    accept();
}

void TForm2::cancel()
{
    reject();
}

void TForm2::reject()
{
    // Cancel, Escape and the title bar's close button all give the active list back.
    List2 = listWhenShown_;
    DualListDialog1->setActiveList(listWhenShown_);
    // Only the list and the folder go back; the phrase length, colour, file field and checkbox
    // keep what was set.
    PLSDirectoryEdit->setText(folderWhenShown_);
    QDialog::reject();
}

// Restores the constructor's three defaults: 3 words, the checkbox on, and resetColor_, which is
// white. The file field, the folder and the dictionaries are untouched, and the dialog stays open.
void TForm2::reset()
{
    SpinEdit1->setValue(3);
    OpenFileCheckBox->setChecked(true);
    setColor(resetColor_);
}
