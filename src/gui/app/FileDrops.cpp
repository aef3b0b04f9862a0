/*
 * Filters drag-and-drop events on the window and the view. A drag made only of local files is
 * handled here and never reaches the view: it is accepted as a copy when at least one file has an
 * openable suffix, and refused otherwise. Any other drag goes on to normal handling. The accepted
 * files are emitted through dropped from a zero-delay timer, after the drop event has returned.
 */
#include "app/FileDrops.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>

FileDrops::FileDrops(QWidget* window, QWidget* view) : QObject(window)
{
    // Parts of the window that take no drops pass them to the window, so it must accept them for
    // the filter to see them.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    view->installEventFilter(this);
}

bool FileDrops::carriesFiles(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // A single non-local URL hands the whole drag back to normal handling.
    return std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

QStringList FileDrops::openableFiles(const QMimeData* data)
{
    // Suffixes are compared lower-cased: "Book.FB2" opens, while "book.fb2.zip" has the suffix
    // "zip" and is left out.
    static const QStringList Openable = {QStringLiteral("txt"), QStringLiteral("fb2"), QStringLiteral("omo")};
    QStringList files;
    if (!carriesFiles(data))
        return files;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        if (Openable.contains(QFileInfo(path).suffix().toLower()))
            files << path;
    }
    return files;
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!carriesFiles(drag->mimeData()))
            break;
        // The event is consumed even when refused, so the view never inserts the file addresses as
        // text.
        if (openableFiles(drag->mimeData()).isEmpty()) {
            drag->ignore();
        } else {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!carriesFiles(drop->mimeData()))
            break;
        const QStringList files = openableFiles(drop->mimeData());
        if (files.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The list is captured by value because the drop's data lives no longer than the event.
        QTimer::singleShot(0, this, [this, files] { emit dropped(files); });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
