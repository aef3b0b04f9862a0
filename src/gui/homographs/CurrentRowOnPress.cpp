/*
 * Watches presses on the table's viewport. When the press lands on a cell of another row, it makes
 * that row current and selected before the view handles the press.
 */
#include "homographs/CurrentRowOnPress.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

CurrentRowOnPress::CurrentRowOnPress(QTableView* view) : QObject(view), view_(view)
{
    view->viewport()->installEventFilter(this);
}

bool CurrentRowOnPress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex index = view_->indexAt(press->position().toPoint());
        if (index.isValid() && index.row() != view_->currentIndex().row())
            view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    }
    // Returning false lets the press still reach the view, which then toggles the box.
    return false;
}
