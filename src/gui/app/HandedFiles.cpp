// Files handed to the program from outside: its command line, a drop on the window, the list
// of recent files.
#include "app/TForm1.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool isFoundList(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("omo"), Qt::CaseInsensitive) == 0;
}

} // namespace

void TForm1::openFiles(const QStringList& paths)
{
    // Opening a text empties the found table: the found lists come after the texts, so a list
    // handed with its book is loaded into it.
    QStringList ordered = paths;
    std::stable_partition(ordered.begin(), ordered.end(), [](const QString& path) { return !isFoundList(path); });
    for (const QString& path : ordered)
        guarded([this, &path] { OpenAnyFile(path); });
}

void TForm1::OpenAnyFile(const QString& path)
{
    // Each command asks about unsaved work before it discards any.
    if (isFoundList(path))
        HomographLoad(path);
    else
        OpenFile(path);
}
