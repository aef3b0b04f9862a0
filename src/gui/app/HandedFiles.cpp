// Files handed to the program from outside: its command line, a drop on the window, the list
// of recent files.
#include "app/TForm1.h"

#include <QFileInfo>

void TForm1::openFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        guarded([this, &path] { OpenAnyFile(path); });
}

void TForm1::OpenAnyFile(const QString& path)
{
    // Each command asks about unsaved work before it discards any.
    if (QFileInfo(path).suffix().compare(QStringLiteral("omo"), Qt::CaseInsensitive) == 0)
        HomographLoad(path);
    else
        OpenFile(path);
}
