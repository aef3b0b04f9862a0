#pragma once

#include <QString>

#include <string>
#include <string_view>

// The engine's UTF-8 strings at the windows' edge. A leading U+FEFF (the byte-order mark
// of the file a text came from) is kept both ways: saving writes it back.
QString toQString(std::string_view utf8);
std::string toUtf8String(const QString& text);
