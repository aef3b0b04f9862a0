#pragma once

#include <QIcon>

// The program's icon: a white "В" on a blue disc, drawn at every size it is asked for.
QIcon programIcon();
QPixmap programPixmap(int size);
