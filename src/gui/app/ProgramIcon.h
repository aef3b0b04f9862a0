#pragma once

#include <QIcon>

// The program's icon: the letter В with a stress mark over it on a blue disc. The window shows
// the same pictures as the installed icon (desktop/icons), built into the program.
QIcon programIcon();
QPixmap programPixmap(int size);
