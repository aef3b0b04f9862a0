/*
 * Builds the non-modal find dialog. It has a search field, case and whole-word boxes (both
 * disabled, case checked), Up and Down radios with Down preselected, and Find and Cancel buttons.
 * The Find button only emits findNext; callers then read FindText and down(). Closing the window
 * emits closed, and Cancel emits it through reject.
 */
#include "document/TFindDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral(" Найти"));
    setModal(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Найти:"), this), 0, 0);
    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    layout->addWidget(FindText, 0, 1, 1, 2);

    MatchCaseCheckBox = new QCheckBox(QStringLiteral("С учётом регистра"), this);
    // Because it is checked and disabled, every search through this dialog matches case.
    MatchCaseCheckBox->setChecked(true);
    MatchCaseCheckBox->setEnabled(false);
    WholeWordCheckBox = new QCheckBox(QStringLiteral("Только слово целиком"), this);
    WholeWordCheckBox->setEnabled(false);
    auto* options = new QVBoxLayout;
    options->addWidget(WholeWordCheckBox);
    options->addWidget(MatchCaseCheckBox);
    layout->addLayout(options, 1, 0, 1, 2);

    auto* direction = new QGroupBox(QStringLiteral("Направление"), this);
    auto* directions = new QHBoxLayout(direction);
    UpRadio = new QRadioButton(QStringLiteral("Вверх"), direction);
    DownRadio = new QRadioButton(QStringLiteral("Вниз"), direction);
    DownRadio->setChecked(true);
    directions->addWidget(UpRadio);
    directions->addWidget(DownRadio);
    layout->addWidget(direction, 1, 2);

    auto* buttons = new QVBoxLayout;
    FindButton = new QPushButton(QStringLiteral("Найти далее"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    // As the default button, Find is triggered by Enter in the search field.
    FindButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(FindButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    layout->addLayout(buttons, 0, 3, 2, 1);

    connect(FindButton, &QPushButton::clicked, this, &TFindDialog::findNext);
    connect(CancelButton, &QPushButton::clicked, this, &TFindDialog::reject);
}

bool TFindDialog::down() const
{
    return DownRadio->isChecked();
}

void TFindDialog::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    emit closed();
}

void TFindDialog::reject()
{
    // closed is emitted only when reject actually hid a visible dialog, so rejecting a hidden
    // instance sends no signal.
    const bool wasVisible = isVisible();
    QDialog::reject();
    if (wasVisible)
        emit closed();
}
