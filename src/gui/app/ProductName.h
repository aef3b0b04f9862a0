#pragma once

#include <QString>

// The product name: the main window's title, question captions, the about box.
inline const QString ProductName = QStringLiteral("Вербоник");
