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
// the document stands in it as U+F029 (a private-use character) and a U+2028 as U+FDD2 (a
// noncharacter); no-break spaces stay as they are (its plain-text form would turn them into
// spaces). A text of very many lines has runs of short lines packed into one paragraph of the
// view, a U+2028 ending each line but the run's last: the editor costs some microseconds and
// over a hundred bytes for each paragraph, so millions of them would take minutes and
// gigabytes. The lines look and edit the same; both line ends come back as line feeds.
QString toViewText(std::string_view utf8);
QString fromViewRawText(QString raw);
