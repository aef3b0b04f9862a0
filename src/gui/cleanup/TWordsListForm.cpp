#include "cleanup/TWordsListForm.h"

#include "app/CheckList.h"

#include <QCheckBox>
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
    right->addWidget(SelectAllCheckBox);
    right->addWidget(ConfirmationCheckBox);
    right->addStretch(1);
    right->addWidget(YesButton);
    right->addWidget(CloseButton);
    layout->addLayout(right);

    connect(SelectAllCheckBox, &QCheckBox::toggled, this, &TWordsListForm::SelectAllCheckBoxChange);
    connect(YesButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TWordsListForm::setWords(const QStringList& words)
{
    fillCheckList(WordsCheckListBox, words, false);
    StatusBar1->setText(QStringLiteral("Всего : ") + QString::number(words.size()));
}

bool TWordsListForm::isTicked(int row) const
{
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
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
