#pragma once

#include "stress/StressNotation.h"

#include <QGroupBox>

class QDialog;
class QRadioButton;

// The setting "Ударение в тексте": how stresses are written where text leaves the program.
// It belongs to a dialog: the choice is remembered when the dialog is shown, given back when
// the dialog is cancelled, and announced when the dialog is accepted with another one.
class StressNotationBox : public QGroupBox {
    Q_OBJECT

public:
    explicit StressNotationBox(QDialog* dialog);

    QRadioButton* CapitalRadio = nullptr;
    QRadioButton* PlusRadio = nullptr;
    QRadioButton* AcuteRadio = nullptr;

    verbonik::StressNotation notation() const;
    void setNotation(verbonik::StressNotation notation);

signals:
    // The dialog was accepted with another notation than it was shown with.
    void chosen(verbonik::StressNotation notation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    verbonik::StressNotation whenShown_ = verbonik::StressNotation::Capital;
};

// The captions of the three notations, in the order of the enumeration.
QString stressNotationCaption(verbonik::StressNotation notation);
// "Ударений в тексте: N (знак +)", and likewise for the other notations.
QString stressCountStatus(std::size_t count, verbonik::StressNotation notation);
