/*
 * Builds the dictionary dialog: two DualListBox lists with arrow buttons between them, Load and
 * Save on the left and OK and Cancel on the right. Entries go right by the arrow or by a drop from
 * the left, skipping names already active, and go left by the arrow or by a drag from the right; a
 * drag within the right list changes the order. Load and Save read and write only the right list
 * as a configuration file, and any std::exception they throw is shown by guarded instead of
 * leaving the slot. activeList and setActiveList convert the right list between QString and UTF-8
 * std::string.
 */
#include "app/FailureText.h"
#include "speech/TDualListDialog.h"

#include "app/Prompts.h"
#include "app/TextBridge.h"

#include "speech/DictionaryList.h"
#include "speech/DualListBox.h"
#include "text/AsciiCase.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString ConfigurationFilter = QStringLiteral("Файлы конфигурации (*.cfg);;Все файлы (*)");

// Both sides are compared as UTF-8 through equalIgnoringAsciiCase, so "Base.dic" matches
// "base.DIC".
bool containsIgnoringLatinCase(const QListWidget* list, const QString& text)
{
    const std::string wanted = toUtf8String(text);
    for (int row = 0; row < list->count(); ++row)
        if (verbonik::equalIgnoringAsciiCase(toUtf8String(list->item(row)->text()), wanted))
            return true;
    return false;
}

bool containsExactly(const QListWidget* list, const QString& text)
{
    // Exact and case-sensitive, so "base.dic" can be added beside "Base.dic".
    return !list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
}

// Selected items in list order.
QList<QListWidgetItem*> selectedInOrder(const QListWidget* list)
{
    // QListWidget::selectedItems does not promise row order, so the rows are walked instead.
    QList<QListWidgetItem*> selected;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            selected.append(list->item(row));
    return selected;
}

} // namespace

// Catches only std::exception and shows it through failureText; exceptions of any other type pass
// on to the caller.
template <typename Command>
void TDualListDialog::guarded(Command command)
{
    try {
        command();
    } catch (const std::exception& failure) {
        prompts_.error(this, failureText(failure));
    }
}

TDualListDialog::TDualListDialog(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : QDialog(parent), prompts_(prompts), programFolder_(programFolder)
{
    setObjectName(QStringLiteral("DualListDialog1"));
    setWindowTitle(QStringLiteral("Словари IVONA TTS"));
    resize(760, 420);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Словари:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Активные словари:"), this), 0, 2);
    ListBox1 = new DualListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox2 = new DualListBox(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    grid->addWidget(ListBox1, 1, 0);
    grid->addWidget(ListBox2, 1, 2);

    auto* arrows = new QVBoxLayout;
    ToRightBitBtn = new QToolButton(this);
    ToRightBitBtn->setObjectName(QStringLiteral("ToRightBitBtn"));
    ToRightBitBtn->setArrowType(Qt::RightArrow);
    ToRightBitBtn->setFixedSize(32, 32);
    ToRightBitBtn->setToolTip(QStringLiteral("В активные словари"));
    ToLeftBitBtn = new QToolButton(this);
    ToLeftBitBtn->setObjectName(QStringLiteral("ToLeftBitBtn"));
    ToLeftBitBtn->setArrowType(Qt::LeftArrow);
    ToLeftBitBtn->setFixedSize(32, 32);
    ToLeftBitBtn->setToolTip(QStringLiteral("Убрать из активных словарей"));
    arrows->addStretch(1);
    arrows->addWidget(ToRightBitBtn);
    arrows->addWidget(ToLeftBitBtn);
    arrows->addStretch(1);
    grid->addLayout(arrows, 1, 1);
    // The two list columns share the extra width, and the arrow column keeps its natural size.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // "Загрузить" and "Сохранить" on the left, OK and Cancel on the right.
    auto* buttons = new QHBoxLayout;
    const auto addButton = [this, buttons](const QString& text, const char* name) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    LoadButton = addButton(QStringLiteral("Загрузить"), "LoadButton");
    SaveButton = addButton(QStringLiteral("Сохранить"), "SaveButton");
    buttons->addStretch(1);
    auto* standard = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton = standard->button(QDialogButtonBox::Ok);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = standard->button(QDialogButtonBox::Cancel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(standard);
    // The button row spans all three grid columns below the lists.
    grid->addLayout(buttons, 2, 0, 1, 3);

    ListBox2PopupMenu = new QMenu(ListBox2);
    QAction* clear = ListBox2PopupMenu->addAction(QStringLiteral("Очистить список"));
    clear->setObjectName(QStringLiteral("ClearListMenuItem"));
    ListBox2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ListBox2PopupMenu->popup(ListBox2->viewport()->mapToGlobal(at)); });
    connect(clear, &QAction::triggered, this, &TDualListDialog::ClearListMenuItemClick);
    connect(ToRightBitBtn, &QToolButton::clicked, this, &TDualListDialog::ToRightBitBtnClick);
    connect(ToLeftBitBtn, &QToolButton::clicked, this, &TDualListDialog::ToLeftBitBtnClick);
    // Load and Save go through guarded because reading and writing files can throw.
    connect(LoadButton, &QPushButton::clicked, this, [this] { guarded([this] { LoadButtonClick(); }); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { guarded([this] { SaveButtonClick(); }); });
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The left list ignores the drop point, because dropped entries are added at its end.
    ListBox1->onDrop = [this](QListWidget* source, const QPoint&) { ListBox1DragDrop(source); };
    ListBox2->onDrop = [this](QListWidget* source, const QPoint& at) { ListBox2DragDrop(source, at); };
}

QStringList TDualListDialog::items(const QListWidget* list) const
{
    QStringList result;
    // Texts in row order, which for ListBox2 is the order of processing.
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

void TDualListDialog::setItems(QListWidget* list, const QStringList& items)
{
    list->clear();
    list->addItems(items);
}

verbonik::Lines TDualListDialog::activeList() const
{
    verbonik::Lines lines;
    // The right list as UTF-8 lines in row order.
    for (const QString& item : items(ListBox2))
        lines.push_back(toUtf8String(item));
    return lines;
}

void TDualListDialog::setActiveList(const verbonik::Lines& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list.append(toQString(line));
    // Replaces the whole right list.
    setItems(ListBox2, list);
}

void TDualListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The width is estimated at 8 pixels a character of the longest left entry. Example: a longest
    // name of 40 characters needs 320 pixels; in a list 300 wide HorizontalExtent becomes 320 and
    // scroll bars appear as needed, and in a list 400 wide it becomes 0 and both lists show none.
    qsizetype longest = 0;
    for (const QString& item : items(ListBox1))
        longest = std::max(longest, item.size());
    HorizontalExtent = longest * 8 > ListBox1->width() ? static_cast<int>(longest * 8) : 0;
    const Qt::ScrollBarPolicy policy = HorizontalExtent > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    ListBox1->setHorizontalScrollBarPolicy(policy);
    // The policy is measured from ListBox1 alone but set on both lists.
    ListBox2->setHorizontalScrollBarPolicy(policy);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TDualListDialog::appendSelectedToActive()
{
    // Copies rather than moves: the entries stay in ListBox1 and are added at the end of ListBox2.
    for (const QListWidgetItem* item : selectedInOrder(ListBox1))
        if (!containsIgnoringLatinCase(ListBox2, item->text()))
            ListBox2->addItem(item->text());
}

void TDualListDialog::ToRightBitBtnClick()
{
    appendSelectedToActive();
    ListBox1->clearSelection();
}

void TDualListDialog::ToLeftBitBtnClick()
{
    // The texts are copied to ListBox1 first; deleting the items afterwards removes them from
    // ListBox2.
    const QList<QListWidgetItem*> selected = selectedInOrder(ListBox2);
    for (const QListWidgetItem* item : selected)
        if (!containsExactly(ListBox1, item->text()))
            ListBox1->addItem(item->text());
    qDeleteAll(selected);
    ListBox2->clearSelection();
}

void TDualListDialog::ListBox1DragDrop(QListWidget* source)
{
    // The current item of ListBox2 stands for the dragged entry; drops from anywhere else are
    // ignored.
    if (source != ListBox2 || ListBox2->currentItem() == nullptr)
        return;
    ListBox1->addItem(ListBox2->currentItem()->text());
    // takeItem only detaches the item, so delete frees it.
    delete ListBox2->takeItem(ListBox2->currentRow());
}

void TDualListDialog::ListBox2DragDrop(QListWidget* source, const QPoint& position)
{
    if (source == ListBox1) {
        // Dropping from the left appends the selection at the end, whatever the drop point, and
        // unlike the arrow button it leaves the left selection in place.
        appendSelectedToActive();
        return;
    }
    if (source != ListBox2 || ListBox2->currentItem() == nullptr)
        return;
    // The position is taken after the dragged item is out of the list.
    QListWidgetItem* moved = ListBox2->takeItem(ListBox2->currentRow());
    const QListWidgetItem* under = ListBox2->itemAt(position);
    // A drop below the last row, with no item under the point, appends the entry. Example: with B
    // and C left after taking A, and C under the point, A goes to row 1, which gives B, A, C.
    const int target = under != nullptr ? ListBox2->row(under) : ListBox2->count();
    ListBox2->insertItem(target, moved);
    // The moved entry stays current, so it can be dragged again at once.
    ListBox2->setCurrentItem(moved);
}

void TDualListDialog::ClearListMenuItemClick()
{
    // Clears only the active list; the left list is untouched.
    ListBox2->clear();
}

void TDualListDialog::LoadButtonClick()
{
    // The dialog opens in the program folder; an empty path means the user cancelled and nothing
    // is loaded.
    const QString path = prompts_.openFileName(this, QString(), programFolder_, ConfigurationFilter);
    if (!path.isEmpty())
        LoadConfiguration(path);
}

void TDualListDialog::SaveButtonClick()
{
    const QString path = prompts_.saveFileName(this, QString(), programFolder_, ConfigurationFilter);
    if (!path.isEmpty())
        SaveConfiguration(path);
}

void TDualListDialog::LoadConfiguration(const QString& path)
{
    // QFile::encodeName gives the path in the local 8-bit file-name encoding that the std::string
    // readers take. Whatever was read replaces the active list.
    setActiveList(verbonik::readDictionaryList(QFile::encodeName(path).toStdString()));
}

void TDualListDialog::SaveConfiguration(const QString& path)
{
    // Writes the active list in its current order.
    verbonik::writeDictionaryList(QFile::encodeName(path).toStdString(), activeList());
}
