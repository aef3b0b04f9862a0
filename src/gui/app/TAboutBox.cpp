/*
 * Builds a modeless about dialog: the program icon at 64 pixels beside a column of the product
 * name, the program's version, the Qt version and the year, with an OK button below that closes
 * it.
 */
#include "app/TAboutBox.h"

#include "app/ProductName.h"
#include "app/ProgramIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr const char* ReleaseYear = "2026";
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setModal(false);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(programPixmap(64));

    ProductNameLabel = new QLabel(ProductName, this);
    ProductNameLabel->setObjectName(QStringLiteral("ProductName"));
    QFont bold = ProductNameLabel->font();
    bold.setBold(true);
    // The name is bold at 1.6 times the label's point size, so 9 pt becomes 14.4 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.6);
    ProductNameLabel->setFont(bold);

    VersionLabel = new QLabel(QStringLiteral("Версия ") + QStringLiteral(VERBONIK_VERSION), this);
    VersionLabel->setObjectName(QStringLiteral("Version"));
    // qVersion gives the Qt library loaded at run time, which may differ from the one the program
    // was built against.
    LibraryVersionLabel = new QLabel(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), this);
    LibraryVersionLabel->setObjectName(QStringLiteral("LibraryVersion"));
    YearLabel = new QLabel(QString::fromLatin1(ReleaseYear), this);
    YearLabel->setObjectName(QStringLiteral("Year"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::close);

    auto* texts = new QVBoxLayout;
    for (QLabel* label : {ProductNameLabel, VersionLabel, LibraryVersionLabel, YearLabel})
        texts->addWidget(label);
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addSpacing(16);
    top->addLayout(texts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The fixed size constraint makes the dialog exactly as large as its contents need, so the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
