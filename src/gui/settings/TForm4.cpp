/*
 * Builds the pattern dialog, an edit starting with InitialPattern above three buttons. Each
 * showing records the edit's text. Не сохранять writes that text back before rejecting, and
 * Сохранить accepts and then emits patternSaved with the text. По умолчанию only fills in
 * DefaultPattern and leaves the dialog open.
 */
#include "settings/TForm4.h"

#include "review/HomographPattern.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Built from the bytes of verbonik::DefaultSearchPattern, read as UTF-8. It is defined before
// InitialPattern, which copies it; within one file, statics are initialised in order of
// definition.
const QString TForm4::DefaultPattern = QString::fromUtf8(verbonik::DefaultSearchPattern.data(),
                                                          verbonik::DefaultSearchPattern.size());
// The first run starts with the pattern of "По умолчанию": it never matches the beginning
// of a longer word.
const QString TForm4::InitialPattern = TForm4::DefaultPattern;

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Шаблон регулярного выражения"));

    PatternLabel = new QLabel(QStringLiteral("Шаблон регулярного выражения"), this);
    RegExpPatternEdit = new QLineEdit(InitialPattern, this);
    RegExpPatternEdit->setObjectName(QStringLiteral("RegExpPatternEdit"));
    RegExpPatternEdit->setMinimumWidth(360);
    SaveButton = new QPushButton(QStringLiteral("Сохранить"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    SaveButton->setDefault(true);
    DontSaveButton = new QPushButton(QStringLiteral("Не сохранять"), this);
    DontSaveButton->setObjectName(QStringLiteral("DontSaveButton"));
    DefaultButton = new QPushButton(QStringLiteral("По умолчанию"), this);
    DefaultButton->setObjectName(QStringLiteral("DefaultButton"));

    // Only the edit changes; the pattern is passed on once Сохранить is pressed.
    connect(DefaultButton, &QPushButton::clicked, this, [this] { RegExpPatternEdit->setText(DefaultPattern); });
    connect(DontSaveButton, &QPushButton::clicked, this, [this] {
        RegExpPatternEdit->setText(patternWhenShown_);
        reject();
    });
    // accept comes first, so the dialog is already hidden with its result set when patternSaved's
    // receivers run.
    connect(SaveButton, &QPushButton::clicked, this, [this] {
        accept();
        emit patternSaved(RegExpPatternEdit->text());
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveButton);
    buttons->addWidget(DontSaveButton);
    buttons->addWidget(DefaultButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PatternLabel);
    layout->addWidget(RegExpPatternEdit);
    layout->addLayout(buttons);
}

void TForm4::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    patternWhenShown_ = RegExpPatternEdit->text();
}
