/*
 * Puts the three notation radio buttons inside a dialog and ties their state to that dialog's
 * life. An event filter records the choice on each Show event, rejection puts the recorded choice
 * back, and acceptance emits chosen only when the choice differs from it. Also supplies the
 * caption and the status text for each notation.
 */
#include "stress/StressNotationBox.h"

#include <QDialog>
#include <QEvent>
#include <QRadioButton>
#include <QVBoxLayout>

using verbonik::StressNotation;

QString stressNotationCaption(StressNotation notation)
{
    switch (notation) {
    case StressNotation::Plus:
        return QStringLiteral("Плюс перед гласной (з+амок)");
    case StressNotation::Acute:
        return QStringLiteral("Знак ударения после гласной (за\u0301мок)");
    case StressNotation::Capital:
        // Capital leaves the switch and shares the last return, which also covers any value
        // outside the three cases.
        break;
    }
    return QStringLiteral("Заглавная гласная (зАмок)");
}

QString stressCountStatus(std::size_t count, StressNotation notation)
{
    QString sign = QStringLiteral("заглавная гласная");
    if (notation == StressNotation::Plus)
        sign = QStringLiteral("знак +");
    else if (notation == StressNotation::Acute)
        sign = QStringLiteral("знак ударения");
    return QStringLiteral("Ударений в тексте: %1 (%2)").arg(count).arg(sign);
}

StressNotationBox::StressNotationBox(QDialog* dialog) : QGroupBox(QStringLiteral("Ударение в тексте"), dialog)
{
    setObjectName(QStringLiteral("StressNotationBox"));
    auto* layout = new QVBoxLayout(this);
    // Each call makes a button with its caption and object name and appends it to the layout, so
    // the buttons stand in the order Capital, Plus, Acute.
    const auto radio = [this, layout](StressNotation notation, const char* name) {
        auto* button = new QRadioButton(stressNotationCaption(notation), this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
        return button;
    };
    CapitalRadio = radio(StressNotation::Capital, "StressCapitalRadio");
    PlusRadio = radio(StressNotation::Plus, "StressPlusRadio");
    AcuteRadio = radio(StressNotation::Acute, "StressAcuteRadio");
    CapitalRadio->setChecked(true);

    // The box filters the dialog's events, not its own, so whenShown_ is taken each time the
    // dialog itself is shown.
    dialog->installEventFilter(this);
    connect(dialog, &QDialog::rejected, this, [this] { setNotation(whenShown_); });
    connect(dialog, &QDialog::accepted, this, [this] {
        if (notation() != whenShown_)
            emit chosen(notation());
    });
}

StressNotation StressNotationBox::notation() const
{
    if (PlusRadio->isChecked())
        return StressNotation::Plus;
    if (AcuteRadio->isChecked())
        return StressNotation::Acute;
    // Capital is also the answer when no button is checked.
    return StressNotation::Capital;
}

void StressNotationBox::setNotation(StressNotation notation)
{
    (notation == StressNotation::Plus    ? PlusRadio
     : notation == StressNotation::Acute ? AcuteRadio
                                         : CapitalRadio)
        ->setChecked(true);
}

bool StressNotationBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        whenShown_ = notation();
    // Every event is passed on; the filter only watches and never consumes one.
    return QGroupBox::eventFilter(watched, event);
}
