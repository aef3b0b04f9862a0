#pragma once

#include <QListWidget>

#include <functional>

// A list of the dictionaries dialog: multiple selection, starts a drag by itself, and accepts a
// drag whose source is a list box with a current item. What a drop does is the dialog's.
class DualListBox : public QListWidget {
    Q_OBJECT

public:
    explicit DualListBox(QWidget* parent = nullptr);

    // Called with the list the drag came from and the drop position in the viewport.
    std::function<void(QListWidget* source, const QPoint& position)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static QListWidget* acceptableSource(QObject* source);
};
