#pragma once

#include <QStringList>

class QListWidget;

// A list of lines the user ticks: filled with every line ticked or not, and ticked or
// unticked as a whole.
void fillCheckList(QListWidget* list, const QStringList& lines, bool ticked);
void tickAll(QListWidget* list, bool ticked);
bool isTicked(const QListWidget* list, int row);
void setTicked(QListWidget* list, int row, bool ticked);
