/*
 * Builds the non-modal, fixed-size replace dialog. It has find and replace fields, match-case and
 * whole-text boxes, and four buttons. Find, Replace and Replace All only emit find, replace and
 * replaceAll, and the window's handlers read the fields and boxes themselves. shown is emitted
 * after every show. closing is emitted before a window close is handled by QDialog, and on Cancel
 * only when the dialog was visible.
 */
#include "document/TReplaceDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TReplaceDialog::TReplaceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setWindowTitle(QStringLiteral(" Заменить"));
    setModal(false);
    setFixedSize(480, 184);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Найти:"), this), 0, 0);
    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    layout->addWidget(FindText, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Заменить на:"), this), 1, 0);
    ReplaceText = new QLineEdit(this);
    ReplaceText->setObjectName(QStringLiteral("ReplaceText"));
    layout->addWidget(ReplaceText, 1, 1);
    MatchCaseCheckBox = new QCheckBox(QStringLiteral("С учётом регистра"), this);
    MatchCaseCheckBox->setObjectName(QStringLiteral("MatchCaseCheckBox"));
    EntireScopeCheckBox = new QCheckBox(QStringLiteral("Во всём тексте"), this);
    EntireScopeCheckBox->setObjectName(QStringLiteral("EntireScopeCheckBox"));
    layout->addWidget(MatchCaseCheckBox, 2, 1);
    layout->addWidget(EntireScopeCheckBox, 3, 1);

    auto* buttons = new QVBoxLayout;
    FindButton = new QPushButton(QStringLiteral("Найти далее"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    FindButton->setDefault(true);
    ReplaceButton = new QPushButton(QStringLiteral("Заменить"), this);
    ReplaceButton->setObjectName(QStringLiteral("ReplaceButton"));
    ReplaceAllButton = new QPushButton(QStringLiteral("Заменить все"), this);
    ReplaceAllButton->setObjectName(QStringLiteral("ReplaceAllButton"));
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton* button : {FindButton, ReplaceButton, ReplaceAllButton, CancelButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    // The button column starts at row 0, spans five rows and sits right of the fields.
    layout->addLayout(buttons, 0, 2, 5, 1);

    connect(FindButton, &QPushButton::clicked, this, &TReplaceDialog::find);
    connect(ReplaceButton, &QPushButton::clicked, this, &TReplaceDialog::replace);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &TReplaceDialog::replaceAll);
    connect(CancelButton, &QPushButton::clicked, this, &TReplaceDialog::reject);
}

void TReplaceDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base class handles the show first, so the dialog is already visible when handlers of
    // shown run.
    emit shown();
}

void TReplaceDialog::closeEvent(QCloseEvent* event)
{
    // closing is sent before QDialog processes the close, while the dialog is still shown.
    emit closing();
    QDialog::closeEvent(event);
}

void TReplaceDialog::reject()
{
    // Rejecting a hidden dialog does not announce a closing.
    if (isVisible())
        emit closing();
    QDialog::reject();
}
