/*
 * A list box that takes part in drag and drop between the lists of the dictionaries dialog. Enter
 * and move accept only a drag from a QListWidget that has a current item. A drop from such a
 * source calls onDrop, which makes the actual change, and is then reported to Qt as a copy.
 */
#include "speech/DualListBox.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

DualListBox::DualListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QListWidget* DualListBox::acceptableSource(QObject* source)
{
    auto* list = qobject_cast<QListWidget*>(source);
    return list != nullptr && list->currentItem() != nullptr ? list : nullptr;
}

void DualListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptableSource(event->source()) != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DualListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptableSource(event->source()) != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DualListBox::dropEvent(QDropEvent* event)
{
    QListWidget* source = acceptableSource(event->source());
    // Without a handler the drop is refused, so nothing moves.
    if (source == nullptr || !onDrop) {
        event->ignore();
        return;
    }
    // The lists are changed here; Qt's own move must not remove anything afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    onDrop(source, event->position().toPoint());
}
