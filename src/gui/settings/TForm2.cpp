#include "settings/TForm2.h"

#include <QCheckBox>
#include <QLineEdit>

TForm2::TForm2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    LabeledEdit1 = new QLineEdit(QStringLiteral("Homographs.hmg"), this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setReadOnly(true);
    OpenFileCheckBox = new QCheckBox(this);
    OpenFileCheckBox->setObjectName(QStringLiteral("OpenFileCheckBox"));
    OpenFileCheckBox->setChecked(true);
}
