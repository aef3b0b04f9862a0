#pragma once

#include "document/RecentFiles.h"

#include <QObject>
#include <QString>

class QMenu;

// "Недавние файлы" under "Файл": the files opened or saved last, the newest first. A file
// that is gone is shown greyed; "Убрать отсутствующие" takes such files off, "Очистить список"
// all of them. The list is kept with the settings.
class RecentFilesMenu : public QObject {
    Q_OBJECT

public:
    explicit RecentFilesMenu(QMenu* menu);

    QMenu* menu() const { return menu_; }
    void add(const QString& path);
    const verbonik::Lines& paths() const { return files_.paths(); }
    void setPaths(const verbonik::Lines& paths);

signals:
    void openRequested(const QString& path);
    // The list changed (a file added, files taken off).
    void changed();

private:
    // The menu is made anew each time it opens, so what is gone shows as gone.
    void fill();

    QMenu* menu_;
    verbonik::RecentFiles files_;
};
