#include "app/CheckList.h"

#include <QListWidget>

void fillCheckList(QListWidget* list, const QStringList& lines, bool ticked)
{
    list->clear();
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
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
