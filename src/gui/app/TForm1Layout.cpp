// The main window's components and their places.
#include "app/TForm1.h"

#include "app/ProgressBarInUse.h"

#include "homographs/FoundTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name from a Latin-1 literal and hands back the same pointer, so a widget can
// be created, named and stored in one assignment; the object names match the member names, which
// lets code find these widgets with findChild or address them by name.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Builds one flat, auto-raised 20×20 tool button for the record navigator; the icon comes from the
// parent's style, so parent must not be null.
QToolButton* navigatorButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                             const QString& hint)
{
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

// Builds the whole window: top strip, then a tab widget holding the file page and the homograph
// page, then the status bar. The tab-order chain below needs every listed widget to exist already,
// so both pages must be built before it runs.
void TForm1::buildLayout()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // Zero margins and spacing let the top strip and the tabs sit flush against each other and the
    // window edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopPanel());

    PageControl1 = named(new QTabWidget(central), "PageControl1");
    PageControl1->addTab(buildFilePage(), QStringLiteral("Файл"));
    PageControl1->addTab(buildHomographPage(), QStringLiteral("Омографы"));
    // Stretch factor 1 gives all spare height to the tabs, since the top strip has a fixed height
    // of 50.
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);

    // Tab goes from the grid to the variant list, the replacement modes and the buttons,
    // then to the filter panel and the top strip; Shift+Tab the other way.
    QWidget* order[] = {DBGrid1, OmographList, ReplaceUnderCursorRadio, ReplaceSmartRadio,
                        ReplaceBySelectionRadio, ReplaceAllRadio, FilterCheckBox, SelectAllFilteredCheckBox,
                        ReplaceButton, PriorButton, NextButton, NoFilterRadio, AtMostRadio, AtLeastRadio,
                        FilterSpinEdit, FilterTrackBar, OkBitBtn, CancelBitBtn};
    // Each pass links one neighbouring pair, so the 18 widgets give 17 setTabOrder calls; starting
    // at 1 keeps order[i - 1] in range.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A label with stretch 1 fills the status bar's width, and mouse selection lets the user copy
    // its text.
    StatusBar1 = named(new QLabel(this), "StatusBar1");
    StatusBar1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(StatusBar1, 1);
}

// Lays out the 50-pixel strip left to right: four navigator buttons, the homograph combo box, the
// prefix search field, a stretch, and the progress bar pinned to the right edge.
QWidget* TForm1::buildTopPanel()
{
    TopPanel = named(new QWidget(this), "TopPanel");
    TopPanel->setFixedHeight(50);
    auto* layout = new QHBoxLayout(TopPanel);
    layout->setContentsMargins(6, 4, 6, 4);

    DBNavigator1 = named(new QWidget(TopPanel), "DBNavigator1");
    auto* navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(1);
    NavFirstButton = navigatorButton(DBNavigator1, "NavFirstButton", QStyle::SP_MediaSkipBackward,
                                     QStringLiteral(" Первая"));
    NavPriorButton = navigatorButton(DBNavigator1, "NavPriorButton", QStyle::SP_MediaSeekBackward,
                                     QStringLiteral("<- Листать"));
    NavNextButton = navigatorButton(DBNavigator1, "NavNextButton", QStyle::SP_MediaSeekForward,
                                    QStringLiteral("Листать ->"));
    NavLastButton = navigatorButton(DBNavigator1, "NavLastButton", QStyle::SP_MediaSkipForward,
                                    QStringLiteral("Последняя"));
    // The buttons are added in the order first, prior, next, last, which is the order they appear
    // on screen.
    for (QToolButton* button : {NavFirstButton, NavPriorButton, NavNextButton, NavLastButton})
        navigator->addWidget(button);
    layout->addWidget(DBNavigator1);

    ComboBox1 = named(new QComboBox(TopPanel), "ComboBox1");
    ComboBox1->setToolTip(QStringLiteral("Поиск"));
    ComboBox1->setPlaceholderText(QStringLiteral("Омограф из списка"));
    ComboBox1->setAccessibleName(QStringLiteral("Омограф из списка найденных"));
    // The combo box is read-only and, like the search field below, starts disabled.
    ComboBox1->setEditable(false);
    ComboBox1->setEnabled(false);
    ComboBox1->setMinimumWidth(220);
    layout->addWidget(ComboBox1);

    LinuxSearch = named(new QLineEdit(TopPanel), "LinuxSearch");
    LinuxSearch->setEnabled(false);
    LinuxSearch->setPlaceholderText(QStringLiteral("Начало омографа..."));
    LinuxSearch->setToolTip(QStringLiteral("Поиск омографа по первым буквам: Enter открывает список"));
    LinuxSearch->setAccessibleName(QStringLiteral("Поиск омографа по первым буквам"));
    LinuxSearch->setMinimumWidth(170);
    LinuxSearch->setMaximumWidth(220);
    layout->addWidget(LinuxSearch);

    // The stretch takes all spare width, pushing the progress bar to the right end of the strip.
    layout->addStretch(1);
    ProgressBar1 = named(new QProgressBar(TopPanel), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(200);
    ProgressBar1->setValue(0);
    ProgressBar1->setAccessibleName(QStringLiteral("Ход выполнения"));
    // Called after the value is reset to 0, so ProgressBarInUse gets the bar in its starting
    // state.
    ProgressBarInUse::restAtStart(ProgressBar1);
    layout->addWidget(ProgressBar1);
    return TopPanel;
}

// The text view fills the page; the Yes/No/Cancel panel sits under it and starts hidden.
QWidget* TForm1::buildFilePage()
{
    FileTabSheet = named(new QWidget(this), "FileTabSheet");
    auto* layout = new QVBoxLayout(FileTabSheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ViewText = named(new QPlainTextEdit(FileTabSheet), "ViewText");
    ViewText->setLineWrapMode(QPlainTextEdit::NoWrap);
    ViewText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ViewText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With a custom policy Qt emits customContextMenuRequested instead of showing the editor's
    // built-in menu. The position it delivers is relative to the viewport, which is why the lambda
    // maps from the viewport and not from ViewText itself.
    ViewText->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is parented to ViewText, so it is destroyed along with the editor.
    FilePopupMenu = named(new QMenu(ViewText), "FilePopupMenu");
    connect(ViewText, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FilePopupMenu->popup(ViewText->viewport()->mapToGlobal(at)); });
    layout->addWidget(ViewText, 1);

    ControlPanel = named(new QWidget(FileTabSheet), "ControlPanel");
    ControlPanel->setFixedHeight(50);
    auto* panel = new QHBoxLayout(ControlPanel);
    ControlLabel = named(new QLabel(QStringLiteral("Заменить?"), ControlPanel), "ControlLabel");
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(16);
    ControlLabel->setFont(labelFont);
    ControlYesButton = named(new QPushButton(QStringLiteral(" &Да"), ControlPanel), "ControlYesButton");
    ControlNoButton = named(new QPushButton(QStringLiteral(" &Нет"), ControlPanel), "ControlNoButton");
    ControlCancelButton =
        named(new QPushButton(QStringLiteral(" Отмена"), ControlPanel), "ControlCancelButton");
    // Escape presses Cancel, and Yes is marked as the default button.
    ControlCancelButton->setShortcut(Qt::Key_Escape);
    ControlYesButton->setDefault(true);
    panel->addWidget(ControlLabel);
    panel->addStretch(1);
    // Each button writes its own fixed number into ControlPanelTag when clicked: Yes 6, No 7,
    // Cancel 2. Any code reading that field must compare it against these same values.
    const std::pair<QPushButton*, int> answers[] = {
        {ControlYesButton, 6}, {ControlNoButton, 7}, {ControlCancelButton, 2}};
    for (const auto& [button, answer] : answers) {
        button->setFocusPolicy(Qt::ClickFocus);  // not in the Tab order
        panel->addWidget(button);
        // A structured binding cannot be captured directly in C++17, so answer is copied in with
        // an init-capture.
        connect(button, &QPushButton::clicked, this, [this, answer = answer] { ControlPanelTag = answer; });
    }
    ControlPanel->hide();
    layout->addWidget(ControlPanel);
    return FileTabSheet;
}

// Panel4 has to exist before buildFilterPanel installs its layout on it, and buildGrid must run
// before DBGrid1 is added. The filter box is 290 pixels wide, and the grid takes the rest of the
// row.
QWidget* TForm1::buildHomographPage()
{
    OmografTabSheet = named(new QWidget(this), "OmografTabSheet");
    auto* layout = new QVBoxLayout(OmografTabSheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* upper = new QHBoxLayout;
    Panel4 = named(new QGroupBox(QStringLiteral("Фильтр"), OmografTabSheet), "Panel4");
    Panel4->setFixedWidth(290);
    upper->addWidget(Panel4);

    buildFilterPanel();
    buildGrid();
    upper->addWidget(DBGrid1, 1);
    layout->addLayout(upper, 1);
    layout->addWidget(buildReplacePanel());
    return OmografTabSheet;
}

// The radio buttons are created without a parent. They are reparented to Panel4 when added to its
// layout, which also makes the three of them mutually exclusive.
void TForm1::buildFilterPanel()
{
    auto* layout = new QGridLayout(Panel4);
    NoFilterRadio = named(new QRadioButton(QStringLiteral("Без фильтра")), "NoFilterRadio");
    AtMostRadio = named(new QRadioButton(QStringLiteral("Меньше или равно")), "AtMostRadio");
    AtLeastRadio = named(new QRadioButton(QStringLiteral("Больше или равно")), "AtLeastRadio");
    NoFilterRadio->setChecked(true);
    FilterSpinEdit = named(new QSpinBox(Panel4), "FilterSpinEdit");
    // The spin box and the slider share the range 0 to 10; nothing in this method links their
    // values.
    FilterSpinEdit->setRange(0, 10);
    QFont bold = FilterSpinEdit->font();
    bold.setBold(true);
    FilterSpinEdit->setFont(bold);
    FilterTrackBar = named(new QSlider(Qt::Vertical, Panel4), "FilterTrackBar");
    FilterTrackBar->setRange(0, 10);
    FilterTrackBar->setValue(0);
    OkBitBtn = named(new QPushButton(QStringLiteral("Применить"), Panel4), "OkBitBtn");
    CancelBitBtn = named(new QPushButton(QStringLiteral("Отменить"), Panel4), "CancelBitBtn");
    layout->addWidget(NoFilterRadio, 0, 0);
    layout->addWidget(AtMostRadio, 1, 0);
    layout->addWidget(AtLeastRadio, 2, 0);
    layout->addWidget(FilterSpinEdit, 3, 0);
    // The slider spans rows 0 to 4 of column 1. The empty stretched row 4 pushes the Apply and
    // Cancel buttons down to the bottom row 5.
    layout->addWidget(FilterTrackBar, 0, 1, 5, 1);
    layout->addWidget(OkBitBtn, 5, 0);
    layout->addWidget(CancelBitBtn, 5, 1);
    layout->setRowStretch(4, 1);
}

void TForm1::buildGrid()
{
    DBGrid1 = named(new QTableView(OmografTabSheet), "DBGrid1");
    // The model is parented to the grid, so the grid owns and deletes it.
    Table1Model = new FoundTableModel(Table1, HomographVariants, DBGrid1);
    DBGrid1->setModel(Table1Model);
    // Columns are sized through the model's column constants, and the last column stretches to
    // fill the view.
    DBGrid1->setColumnWidth(FoundTableModel::CountColumn, 56);
    DBGrid1->setColumnWidth(FoundTableModel::CheckColumn, 56);
    DBGrid1->setColumnWidth(FoundTableModel::OmographColumn, 160);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Rows are 6 pixels taller than a text line; with a font metrics height of 16, each row is 22
    // pixels.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    // Rows are selected whole, only one at a time, and cells cannot be edited in place.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the variant list instead of walking its cells.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    HomographPopupMenu = named(new QMenu(DBGrid1), "HomographPopupMenu");
    // As with the text view, the position is relative to the viewport and is mapped to screen
    // coordinates from there.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        HomographPopupMenu->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
}

// Builds the 90-pixel strip under the grid: the replacement-mode box, two check boxes, the button
// grid, and the variant list, which takes the spare width.
QWidget* TForm1::buildReplacePanel()
{
    auto* bottom = named(new QWidget(OmografTabSheet), "ReplacePanel");
    bottom->setFixedHeight(90);
    auto* layout = new QHBoxLayout(bottom);
    layout->setContentsMargins(4, 0, 4, 4);

    ReplaceRadioGroup = named(new QGroupBox(QStringLiteral("Замена"), bottom), "ReplaceRadioGroup");
    // The tooltip breaks its lines with \r\n.
    ReplaceRadioGroup->setToolTip(QStringLiteral("   \"Умная замена\" заменяет все омографы,\r\n"
                                                 "в отмеченных записях, на выбранный из\r\n"
                                                 "списка омографов.\r\n"
                                                 "  Все оставшиеся омографы заменяются \r\n"
                                                 "на 1-й или 2-й из списка омографов.\r\n"
                                                 "\r\n"
                                                 "Замена \"по выбору\" работает как замена \r\n"
                                                 "\"под курсором\" для помеченных записей."));
    auto* choices = new QGridLayout(ReplaceRadioGroup);
    choices->setContentsMargins(6, 2, 6, 2);
    // These four radio buttons are reparented to ReplaceRadioGroup by its layout, so they are
    // exclusive among themselves and independent of the filter radios. "Under cursor" is checked
    // at start.
    ReplaceUnderCursorRadio = named(new QRadioButton(QStringLiteral("под курсором")), "ReplaceUnderCursorRadio");
    ReplaceSmartRadio = named(new QRadioButton(QStringLiteral("\"умная\"")), "ReplaceSmartRadio");
    ReplaceBySelectionRadio = named(new QRadioButton(QStringLiteral("по выбору")), "ReplaceBySelectionRadio");
    ReplaceAllRadio = named(new QRadioButton(QStringLiteral("все")), "ReplaceAllRadio");
    ReplaceUnderCursorRadio->setChecked(true);
    choices->addWidget(ReplaceUnderCursorRadio, 0, 0);
    choices->addWidget(ReplaceSmartRadio, 0, 1);
    choices->addWidget(ReplaceBySelectionRadio, 1, 0);
    choices->addWidget(ReplaceAllRadio, 1, 1);
    layout->addWidget(ReplaceRadioGroup);

    auto* checks = new QVBoxLayout;
    FilterCheckBox = named(new QCheckBox(QStringLiteral("  Фильтр"), bottom), "FilterCheckBox");
    SelectAllFilteredCheckBox = named(new QCheckBox(QStringLiteral("X"), bottom), "SelectAllFilteredCheckBox");
    SelectAllFilteredCheckBox->setToolTip(QStringLiteral("Фильтр отметить все "));
    // The select-all box starts disabled, as does the Replace button below.
    SelectAllFilteredCheckBox->setEnabled(false);
    checks->addWidget(FilterCheckBox);
    checks->addWidget(SelectAllFilteredCheckBox);
    layout->addLayout(checks);

    auto* buttons = new QGridLayout;
    ReplaceButton = named(new QPushButton(QStringLiteral("Заменить"), bottom), "ReplaceButton");
    ReplaceButton->setToolTip(QStringLiteral("<F3>"));
    ReplaceButton->setCursor(Qt::PointingHandCursor);
    ReplaceButton->setEnabled(false);
    PriorButton = named(new QPushButton(bottom), "PriorButton");
    NextButton = named(new QPushButton(bottom), "NextButton");
    PriorButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    NextButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    PriorButton->setToolTip(QStringLiteral("Предыдущий омограф\n<F2> "));
    NextButton->setToolTip(QStringLiteral("Следующий омограф\n<F4>"));
    ListenButton = named(new QPushButton(QStringLiteral("Прослушать"), bottom), "ListenButton");
    // The buttons form a 2×2 grid: Replace and Listen on top, Prior and Next beneath.
    buttons->addWidget(ReplaceButton, 0, 0);
    buttons->addWidget(ListenButton, 0, 1);
    buttons->addWidget(PriorButton, 1, 0);
    buttons->addWidget(NextButton, 1, 1);
    layout->addLayout(buttons);

    OmographList = named(new QListWidget(bottom), "OmographList");
    OmographList->setSelectionMode(QAbstractItemView::SingleSelection);
    OmographList->setToolTip(QStringLiteral("Двойной щелчок левой клавишей мыши,\n"
                                            "вызывает нажатие кнопки \"заменить\"."));
    layout->addWidget(OmographList, 1);
    return bottom;
}
