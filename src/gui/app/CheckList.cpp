#include "app/CheckList.h"

#include <QListWidget>

void fillCheckList(QListWidget* list, const QStringList& lines, bool ticked,
                   const std::function<void(int row, QListWidgetItem* item)>& decorate)
{
    list->clear();
    // Each item is made whole before it joins the list: a change of an item in a list is
    // announced to its view, which with thousands of lines costs more than the lines.
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        if (decorate)
            decorate(list->count(), item);
        list->addItem(item);
    }
}

void tickAll(QListWidget* list, bool ticked)
{
    for (int row = 0; row < list->count(); ++row)
        setTicked(list, row, ticked);
}

bool isTicked(const QListWidget* list, int row)
{
    return list->item(row)->checkState() == Qt::Checked;
}

void setTicked(QListWidget* list, int row, bool ticked)
{
    list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}
