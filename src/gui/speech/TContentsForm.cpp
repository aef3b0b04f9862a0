#include "speech/TContentsForm.h"

TContentsForm::TContentsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ContentsForm"));
}
