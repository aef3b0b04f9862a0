#include "app/ProgramIcon.h"

#include <QPixmap>
#include <QString>

namespace {

// The sizes rendered from the program's SVG icon, as the installation's icon theme holds them.
constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : IconSizes)
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/ru.verbonik.Verbonik.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap programPixmap(int size)
{
    return programIcon().pixmap(size);
}
