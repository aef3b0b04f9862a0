#include "cleanup/TWordsListForm.h"

TWordsListForm::TWordsListForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WordsListForm"));
}
