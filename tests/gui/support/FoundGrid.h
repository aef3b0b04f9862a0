#pragma once

#include <QStringList>

class ProgramUnderTest;

// Opens `text` as book.txt with the homograph list `list` and runs "Поиск всех омографов".
void searchIn(ProgramUnderTest& program, const QByteArray& list, const QString& text);

// One column of the found table's grid, each row with "✓ " in front when the grid marks it
// processed (the column is a FoundTableModel column).
QStringList markedRows(int column);
