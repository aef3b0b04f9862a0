#pragma once

#include <QStringList>

#include <functional>

class QListWidget;
class QListWidgetItem;

// A list of lines the user ticks: filled with every line ticked or not, and ticked or
// unticked as a whole.
// `decorate`, when given, dresses each item before it joins the list.
void fillCheckList(QListWidget* list, const QStringList& lines, bool ticked,
                   const std::function<void(int row, QListWidgetItem* item)>& decorate = {});
void tickAll(QListWidget* list, bool ticked);
bool isTicked(const QListWidget* list, int row);
void setTicked(QListWidget* list, int row, bool ticked);
