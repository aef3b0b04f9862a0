/*
 * Checks, before any application object exists, whether a display is named, and words the messages
 * for a missing or an unreachable one. DisplayConnectionGuard installs guardHandler as Qt's
 * message handler while it lives. It stores the language and the handler it replaced in file-level
 * variables that guardHandler reads, and puts that handler back on destruction.
 */
#include "app/DisplayCheck.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray variable(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty array, so callers treat them alike.
    return value != nullptr ? QByteArray(value) : QByteArray();
}

bool englishMessages = false;
QtMessageHandler formerHandler = nullptr;

void printLine(const QString& line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// std::_Exit ends the process without flushing stdio or running exit handlers, which is why
// printLine flushes stderr itself.
void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt's platform plugin says why it cannot start, then aborts: the user reads one line
    // of ours instead, and the program ends with an exit code.
    if (type == QtFatalMsg) {
        printLine(unreachableDisplayMessage(englishMessages));
        std::_Exit(1);
    }
    // Messages in the "qt.qpa" categories are dropped; other messages pass to the former handler
    // when one was returned.
    const QByteArray category = context.category != nullptr ? QByteArray(context.category) : QByteArray();
    if (category.startsWith("qt.qpa"))
        return;
    if (formerHandler != nullptr)
        formerHandler(type, context, message);
}

} // namespace

bool displayNamed()
{
    // QT_QPA_PLATFORM may list several platforms; Qt tries the first.
    const QByteArray platform = variable("QT_QPA_PLATFORM").split(';').first();
    const bool x11 = !variable("DISPLAY").isEmpty();
    const bool wayland = !variable("WAYLAND_DISPLAY").isEmpty();
    // Only the first listed platform counts. "wayland;xcb" with just DISPLAY set is true, since
    // wayland is accepted with an X11 display too. Any other named platform, such as offscreen,
    // counts as present. With none named, either variable suffices.
    if (platform.startsWith("xcb"))
        return x11;
    if (platform.startsWith("wayland"))
        return wayland || x11;
    if (!platform.isEmpty())
        return true;
    return x11 || wayland;
}

QString noDisplayMessage(bool english)
{
    return english ? QStringLiteral("verbonik: no graphical display (DISPLAY is not set); "
                                    "the program runs on an X11 or Wayland desktop.")
                   : QStringLiteral("verbonik: нет графического экрана (переменная DISPLAY не задана); "
                                    "программа работает на рабочем столе X11 или Wayland.");
}

QString unreachableDisplayMessage(bool english)
{
    // DISPLAY is decoded from the local encoding, and the message shows it even when it is empty.
    const QString display = QString::fromLocal8Bit(variable("DISPLAY"));
    return english ? QStringLiteral("verbonik: cannot connect to the graphical display \"%1\".").arg(display)
                   : QStringLiteral("verbonik: не удалось подключиться к графическому экрану «%1».").arg(display);
}

DisplayConnectionGuard::DisplayConnectionGuard(bool english)
{
    englishMessages = english;
    formerHandler = qInstallMessageHandler(guardHandler);
}

DisplayConnectionGuard::~DisplayConnectionGuard()
{
    qInstallMessageHandler(formerHandler);
    formerHandler = nullptr;
}
