/*
 * Shows the recent-files list as a menu. Paths are kept as absolute paths in the file system's
 * byte encoding and decoded back for display. The menu is rebuilt once in the constructor and
 * again on every aboutToShow. Each listed file becomes a numbered action that emits openRequested
 * with its path; a missing file's action is disabled and marked. Adding a file, removing missing
 * ones and clearing the list each emit changed, but setPaths replaces the list silently.
 */
#include "document/RecentFilesMenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// "&1 книга.txt — ~/Книги": a number to press, the name, then the folder.
QString itemText(int number, const QString& path)
{
    QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const QString home = QDir::homePath();
    // Only the home folder itself or a folder inside it is shortened; for example, home /home/u
    // and folder /home/u/Книги give ~/Книги.
    if (folder == home || folder.startsWith(home + QLatin1Char('/')))
        folder = QStringLiteral("~") + folder.mid(home.size());
    // Numbers 1 to 9 put the mnemonic on their digit. Every number from 10 up gets the text "1&0",
    // so its mnemonic is 0.
    const QString key = number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("1&0");
    QString name = QFileInfo(path).fileName();
    // An ampersand in a name or folder is doubled so the menu shows it literally instead of taking
    // it as a mnemonic.
    return key + QLatin1Char(' ') + name.replace(QLatin1Char('&'), QStringLiteral("&&")) + QStringLiteral(" — ") +
           folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The menu is the parent, so this object is deleted together with the menu.
RecentFilesMenu::RecentFilesMenu(QMenu* menu) : QObject(menu), menu_(menu)
{
    menu_->setToolTipsVisible(true);
    connect(menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
    fill();
}

void RecentFilesMenu::add(const QString& path)
{
    // The path is made absolute and encoded before it is stored, the same form that pathText
    // decodes for display.
    files_.add(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString());
    emit changed();
}

void RecentFilesMenu::setPaths(const verbonik::Lines& paths)
{
    // No changed signal is sent here, unlike add and the two menu commands.
    files_ = verbonik::RecentFiles(paths);
}

void RecentFilesMenu::fill()
{
    menu_->clear();
    int number = 0;
    bool anyMissing = false;
    for (const std::string& file : files_.paths()) {
        const QString path = pathText(file);
        const bool exists = QFileInfo::exists(path);
        anyMissing = anyMissing || !exists;
        QAction* item = menu_->addAction(itemText(++number, path) + (exists ? QString() : QStringLiteral(" (нет файла)")));
        item->setToolTip(path);
        item->setEnabled(exists);
        item->setData(path);
        // The path is captured by value, so each action keeps its own path after the loop moves
        // on.
        connect(item, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    if (files_.paths().empty()) {
        QAction* empty = menu_->addAction(QStringLiteral("Список пуст"));
        empty->setObjectName(QStringLiteral("EmptyRecentMenuItem"));
        empty->setEnabled(false);
    }
    menu_->addSeparator();
    QAction* removeMissing = menu_->addAction(QStringLiteral("&Убрать отсутствующие"));
    removeMissing->setObjectName(QStringLiteral("RemoveMissingRecentMenuItem"));
    // This is enabled only if at least one listed file was missing when the menu was built.
    removeMissing->setEnabled(anyMissing);
    connect(removeMissing, &QAction::triggered, this, [this] {
        files_.removeMissing();
        emit changed();
    });
    QAction* clear = menu_->addAction(QStringLiteral("&Очистить список"));
    clear->setObjectName(QStringLiteral("ClearRecentMenuItem"));
    clear->setEnabled(!files_.paths().empty());
    connect(clear, &QAction::triggered, this, [this] {
        files_.clear();
        emit changed();
    });
}
