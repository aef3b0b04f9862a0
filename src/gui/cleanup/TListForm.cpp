#include "cleanup/TListForm.h"

TListForm::TListForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ListForm"));
}
