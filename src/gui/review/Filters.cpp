// The homograph filter, the frequency filter panel and marking every shown record.
#include "app/TForm1.h"

#include "homographs/FoundTableModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

// When the homograph filter is on, it overrides every frequency criterion: only records whose
// homograph equals FilterOmograph pass.
bool TForm1::Table1FilterRecord(const verbonik::FoundRecord& record) const
{
    if (FilterCheckBox->isChecked())
        return record.omograph == FilterOmograph;
    // Records without a frequency (imported ones) pass every frequency criterion.
    if (!record.count)
        return true;
    if (AtMostRadio->isChecked())
        return *record.count <= FilterSpinEdit->value();
    if (AtLeastRadio->isChecked())
        return *record.count >= FilterSpinEdit->value();
    // With neither bound chosen, only records counted at least once pass. For example, a record
    // with a count of 0 is hidden.
    return *record.count > 0;
}

void TForm1::FilterCheckBoxChange()
{
    // Filtering is switched off and on again so that the table checks every record against the new
    // criterion.
    Table1.setFiltered(false);
    if (FilterCheckBox->isChecked()) {
        SelectAllFilteredCheckBox->setEnabled(true);
        const verbonik::FoundRecord* record = Table1.currentRecord();
        // The homograph is taken from the current record. With no current record, the filter
        // matches an empty homograph.
        FilterOmograph = record ? record->omograph : std::string();
    } else {
        SelectAllFilteredCheckBox->setEnabled(false);
    }
    Table1.setFiltered(true);
}

void TForm1::FilterTrackBarChange()
{
    FilterSpinEdit->setValue(FilterTrackBar->value());
}

void TForm1::OkBitBtnClick()
{
    if (NoFilterRadio->isChecked()) {
        CancelBitBtnClick();
        return;
    }
    if (AtMostRadio->isChecked() && FilterSpinEdit->value() == 0)
        FilterSpinEdit->setValue(1);
    // Each change of the box re-applies the filter; it ends clear, filtering by frequency.
    FilterCheckBox->setChecked(!FilterCheckBox->isChecked());
    FilterCheckBox->setChecked(!FilterCheckBox->isChecked());
    FilterCheckBox->setChecked(false);
    Table1.first();
    if (!FilterMenuItem->isChecked())
        FilterMenuItem->trigger();
}

void TForm1::CancelBitBtnClick()
{
    FilterSpinEdit->setValue(0);
    FilterTrackBar->setValue(0);
    NoFilterRadio->setChecked(true);
    FilterCheckBox->setChecked(false);
    // refresh is called only when filtering is on, so the cleared criteria take effect at once.
    if (Table1.filtered())
        Table1.refresh();
    Table1.first();
}

void TForm1::SelectAllFilteredCheckBoxChange()
{
    if (!FilterCheckBox->isChecked() && SelectAllFilteredCheckBox->isChecked())
        SelectAllFilteredCheckBox->setChecked(false);
}

void TForm1::SelectAllFilteredCheckBoxClick(bool checked)
{
    // Ticking every shown record is done only under a filter. Otherwise the box is simply unticked
    // again.
    if (!Table1.filtered()) {
        SelectAllFilteredCheckBox->setChecked(false);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Updates stay suspended across the loop so that each setCheck does not repaint. They resume
    // only after the move to the first record.
    Table1.suspendUpdates();
    for (std::size_t row = 0; row < Table1.shownCount(); ++row)
        Table1.setCheck(Table1.shownRecord(row), checked);
    Table1.first();
    Table1.resumeUpdates();
    QApplication::restoreOverrideCursor();
}
