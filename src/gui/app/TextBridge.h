#pragma once

#include <QString>

#include <string>
#include <string_view>

// The engine's UTF-8 strings at the windows' edge. A leading U+FEFF (the byte-order mark
// of the file a text came from) is kept both ways: saving writes it back.
QString toQString(std::string_view utf8);
std::string toUtf8String(const QString& text);

// Characters (code points) of a text, as the commands count positions in the document.
int characterCount(const QString& text);

// The document view's text. The view's own line ends are U+2029 inside it, so a U+2029 of
// the document stands in it as U+F029 (a private-use character); U+2028 and no-break spaces
// stay as they are (its plain-text form would turn them into line feeds and spaces).
QString toViewText(std::string_view utf8);
QString fromViewRawText(QString raw);
