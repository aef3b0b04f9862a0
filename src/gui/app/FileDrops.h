#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

// Books and found lists dragged from a file manager onto the main window are opened, never
// typed into the text as their addresses: the drop is taken from the window and from the
// document view. Dragged plain text still goes into the view as text.
class FileDrops : public QObject {
    Q_OBJECT

public:
    // Watches `window` (for drops on any part of it that takes none itself) and `view`.
    FileDrops(QWidget* window, QWidget* view);

    // Whether a drag carries local files (and nothing else): such a drag is the program's to
    // open or to refuse, never text for the view.
    static bool carriesFiles(const QMimeData* data);
    // Its files that the program opens: .txt, .fb2 and .omo files, in order.
    static QStringList openableFiles(const QMimeData* data);

signals:
    // Emitted after the drop has ended, so the drag's source is not kept waiting while the
    // files are opened (and unsaved work is asked about).
    void dropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
