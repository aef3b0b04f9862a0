#include "speech/TDualListDialog.h"

TDualListDialog::TDualListDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DualListDialog1"));
}
