/*
 * Builds the contents dialog: a list of headings with check marks, an "Отметить все" box, a pause
 * option with its length in milliseconds, and Save and Close. The check marks are set and read
 * only through the CheckList helpers fillCheckList, tickAll and isTicked. setHeadings fills the
 * list; Save accepts and Close rejects, and the choices stay in the widgets, where isChecked and
 * the public pause controls read them.
 */
#include "speech/TContentsForm.h"

#include "app/CheckList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TContentsForm::TContentsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ContentsForm"));
    setWindowTitle(QStringLiteral("Оглавление"));
    resize(520, 420);

    auto* layout = new QHBoxLayout(this);
    ContentsCheckListBox = new QListWidget(this);
    ContentsCheckListBox->setObjectName(QStringLiteral("ContentsCheckListBox"));
    layout->addWidget(ContentsCheckListBox, 1);

    auto* right = new QVBoxLayout;
    SelectAllCheckBox = new QCheckBox(QStringLiteral("Отметить все"), this);
    SelectAllCheckBox->setObjectName(QStringLiteral("SelectAllCheckBox"));
    PauseCheckBox = new QCheckBox(QStringLiteral("Вставить паузу"), this);
    PauseCheckBox->setObjectName(QStringLiteral("PauseCheckBox"));
    PauseSpinEdit = new QSpinBox(this);
    PauseSpinEdit->setObjectName(QStringLiteral("PauseSpinEdit"));
    // Steps of 100 between 500 and 1200 give eight possible pauses.
    PauseSpinEdit->setRange(500, 1200);
    PauseSpinEdit->setSingleStep(100);
    PauseSpinEdit->setValue(500);
    SaveButton = new QPushButton(QStringLiteral("&Сохранить"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    SaveButton->setDefault(true);
    CloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    right->addWidget(SelectAllCheckBox);
    right->addWidget(PauseCheckBox);
    right->addWidget(new QLabel(QStringLiteral("после заголовка\n(в миллисекундах)"), this));
    right->addWidget(PauseSpinEdit);
    right->addStretch(1);
    right->addWidget(SaveButton);
    right->addWidget(CloseButton);
    layout->addLayout(right);

    // toggled fires on both checking and unchecking, so the box can tick or clear every row.
    connect(SelectAllCheckBox, &QCheckBox::toggled, this, &TContentsForm::SelectAllCheckBoxChange);
    // Save only closes the dialog as accepted; this form writes nothing itself.
    connect(SaveButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TContentsForm::setHeadings(const QStringList& headings)
{
    fillCheckList(ContentsCheckListBox, headings, true);
    // Without the blocker, setChecked would fire toggled and run tickAll over the rows that
    // fillCheckList has just filled; the blocker lets signals through again when the function
    // returns.
    const QSignalBlocker quiet(SelectAllCheckBox);
    SelectAllCheckBox->setChecked(true);
}

bool TContentsForm::isChecked(int row) const
{
    // Reads the mark of the given row through the CheckList helper.
    return isTicked(ContentsCheckListBox, row);
}

void TContentsForm::SelectAllCheckBoxChange()
{
    // Only the box drives the rows: clearing one row by hand does not uncheck "Отметить все".
    tickAll(ContentsCheckListBox, SelectAllCheckBox->isChecked());
}
