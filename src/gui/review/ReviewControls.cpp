// Wiring of the review controls of the "Омографы" page to their commands.
#include "app/TForm1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

void TForm1::connectReviewControls()
{
    // Whether each record is shown is decided by Table1FilterRecord.
    Table1.setFilter([this](const verbonik::FoundRecord& record) { return Table1FilterRecord(record); });

    connect(ReplaceButton, &QPushButton::clicked, ActionReplace, &QAction::trigger);
    connect(NextButton, &QPushButton::clicked, ActionFilterNext, &QAction::trigger);
    connect(PriorButton, &QPushButton::clicked, ActionFilterPrior, &QAction::trigger);
    for (QToolButton* button : {NavFirstButton, NavPriorButton, NavNextButton, NavLastButton})
        connect(button, &QToolButton::clicked, this, [this, button] { guarded([this, button] { DBNavigator1Click(button); }); });

    connectCommand(FilterCheckBox, &QCheckBox::toggled, &TForm1::FilterCheckBoxChange);
    connectCommand(SelectAllFilteredCheckBox, &QCheckBox::toggled, &TForm1::SelectAllFilteredCheckBoxChange);
    // toggled also fires when code sets the box, as stepping through the table does; clicked fires
    // only when the user clicks it.
    connect(SelectAllFilteredCheckBox, &QCheckBox::clicked, this,
            [this](bool checked) { guarded([this, checked] { SelectAllFilteredCheckBoxClick(checked); }); });
    connectCommand(FilterTrackBar, &QSlider::valueChanged, &TForm1::FilterTrackBarChange);
    connectCommand(OkBitBtn, &QPushButton::clicked, &TForm1::OkBitBtnClick);
    connectCommand(CancelBitBtn, &QPushButton::clicked, &TForm1::CancelBitBtnClick);

    connectCommand(ComboBox1, &QComboBox::activated, &TForm1::ComboBox1Change);
    // textEdited, unlike textChanged, is not emitted by clear(), so emptying the field after Enter
    // starts no new search.
    connectCommand(LinuxSearch, &QLineEdit::textEdited, &TForm1::LinuxSearchChange);
    connectCommand(LinuxSearch, &QLineEdit::returnPressed, &TForm1::LinuxSearchEditingDone);
}
