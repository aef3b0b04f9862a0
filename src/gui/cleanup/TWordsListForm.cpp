/*
 * Builds the words dialog: the list with its total and mixed-word counts on the left, and the
 * ticking buttons on the right. setWords fills the list unticked and marks each mixed word through
 * a role of its item, with colour, bold, tooltip and spoken text; isMixed reads that role back.
 * "Выбрать все" ticks or unticks every line, "Выбрать смешанные" ticks exactly the marked ones,
 * the dialog's own button accepts and "Выйти" rejects. Each showing unticks "Выбрать все" without
 * touching the lines and centres the dialog on its screen.
 */
#include "cleanup/TWordsListForm.h"

#include "app/CheckList.h"

#include <QBrush>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TWordsListForm::TWordsListForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WordsListForm"));
    setWindowTitle(QStringLiteral("Слова в разрядку"));
    // A window of its own in the task bar.
    setWindowFlag(Qt::Window);
    resize(377, 317);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    WordsCheckListBox = new QListWidget(this);
    WordsCheckListBox->setObjectName(QStringLiteral("WordsCheckListBox"));
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    left->addWidget(WordsCheckListBox, 1);
    left->addWidget(StatusBar1);
    MixedLabel = new QLabel(this);
    MixedLabel->setObjectName(QStringLiteral("MixedLabel"));
    MixedLabel->setToolTip(QStringLiteral("Слова, где латинские буквы стоят среди русских, выделены цветом"));
    left->addWidget(MixedLabel);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    SelectAllCheckBox = new QCheckBox(QStringLiteral("Выбрать все"), this);
    SelectAllCheckBox->setObjectName(QStringLiteral("SelectAllCheckBox"));
    ConfirmationCheckBox = new QCheckBox(QStringLiteral("Подтверждение"), this);
    ConfirmationCheckBox->setObjectName(QStringLiteral("ConfirmationCheckBox"));
    YesButton = new QPushButton(this);
    YesButton->setObjectName(QStringLiteral("YesButton"));
    CloseButton = new QPushButton(QStringLiteral("Выйти"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    SelectMixedButton = new QPushButton(QStringLiteral("Выбрать смешанные"), this);
    SelectMixedButton->setObjectName(QStringLiteral("SelectMixedButton"));
    SelectMixedButton->setToolTip(QStringLiteral("Отметить только слова, где латинские буквы стоят среди русских"));
    right->addWidget(SelectAllCheckBox);
    right->addWidget(SelectMixedButton);
    right->addWidget(ConfirmationCheckBox);
    right->addStretch(1);
    right->addWidget(YesButton);
    right->addWidget(CloseButton);
    layout->addLayout(right);

    // Every toggle, by the user or by code, reaches all lines unless the box's signals are
    // blocked.
    connect(SelectAllCheckBox, &QCheckBox::toggled, this, &TWordsListForm::SelectAllCheckBoxChange);
    connect(SelectMixedButton, &QPushButton::clicked, this, &TWordsListForm::SelectMixedButtonClick);
    connect(YesButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {
// Where an item keeps whether its word is mixed.
constexpr int MixedRole = Qt::UserRole + 1;
// The foreground of mixed lines; the other lines keep the list's colour.
const QColor MixedColor(0xB0, 0x00, 0x00);
} // namespace

void TWordsListForm::setWords(const QStringList& words, const std::vector<bool>& mixed)
{
    // With no `mixed` given, nothing is marked and the mixed-word controls are hidden.
    const bool marking = !mixed.empty();
    int mixedCount = 0;
    QFont bold = WordsCheckListBox->font();
    bold.setBold(true);
    fillCheckList(WordsCheckListBox, words, false, [&](int row, QListWidgetItem* item) {
        // A row past the end of `mixed` counts as plain: for three words and mixed {true}, only
        // row 0 is marked and the count is 1.
        if (static_cast<std::size_t>(row) >= mixed.size() || !mixed[static_cast<std::size_t>(row)])
            return;
        ++mixedCount;
        item->setData(MixedRole, true);
        item->setForeground(QBrush(MixedColor));
        item->setFont(bold);
        item->setToolTip(QStringLiteral("Латинские буквы среди русских"));
        // What a screen reader says for the line.
        item->setData(Qt::AccessibleTextRole, item->text() + QStringLiteral(", смешанное"));
        item->setData(Qt::AccessibleDescriptionRole, QStringLiteral("Латинские буквы среди русских"));
    });
    StatusBar1->setText(QStringLiteral("Всего : ") + QString::number(words.size()));
    SelectMixedButton->setVisible(marking);
    MixedLabel->setVisible(marking);
    MixedLabel->setText(QStringLiteral("Смешанных (выделены): ") + QString::number(mixedCount));
    // Shown but disabled when marks were given and no word is mixed.
    SelectMixedButton->setEnabled(mixedCount > 0);
}

bool TWordsListForm::isMixed(int row) const
{
    // `row` must name an existing item; items never marked carry no value in the role and read as
    // false.
    return WordsCheckListBox->item(row)->data(MixedRole).toBool();
}

void TWordsListForm::SelectMixedButtonClick()
{
    // Blocked so unticking the box does not run SelectAllCheckBoxChange and untick every line
    // before the loop sets each one itself.
    const QSignalBlocker quiet(SelectAllCheckBox);
    SelectAllCheckBox->setChecked(false);
    for (int row = 0; row < WordsCheckListBox->count(); ++row)
        setTicked(row, isMixed(row));
}

bool TWordsListForm::isTicked(int row) const
{
    // The leading :: reaches the check-list helper, not this member of the same name.
    return ::isTicked(WordsCheckListBox, row);
}

void TWordsListForm::setTicked(int row, bool ticked)
{
    ::setTicked(WordsCheckListBox, row, ticked);
}

void TWordsListForm::SelectAllCheckBoxChange()
{
    tickAll(WordsCheckListBox, SelectAllCheckBox->isChecked());
}

void TWordsListForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Unticking the box here leaves the lines as they are.
    const QSignalBlocker quiet(SelectAllCheckBox);
    SelectAllCheckBox->setChecked(false);
    // Centred on the screen the dialog is on; without one it stays where it was.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
