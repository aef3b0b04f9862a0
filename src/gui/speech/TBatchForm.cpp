#include "speech/TBatchForm.h"

TBatchForm::TBatchForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BatchForm"));
}
