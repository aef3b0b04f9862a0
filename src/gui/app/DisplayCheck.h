#pragma once

#include <QString>

// Whether the window system is at hand, decided before the application exists, so that a
// start without one ends with a line the user can read instead of Qt's abort.

// False when the platform needs a display and none is named (X11 without DISPLAY, Wayland
// without WAYLAND_DISPLAY); platforms without a display (offscreen) are always at hand.
bool displayNamed();
// The one-line message for a start without a display, and for a display that cannot be reached.
QString noDisplayMessage(bool english);
QString unreachableDisplayMessage(bool english);

// While it lives, a display that is named but cannot be reached ends the program (exit code 1)
// with `unreachableDisplayMessage` instead of Qt's abort; Qt's own complaints about it are kept
// back. Lives around the creation of the application.
class DisplayConnectionGuard {
public:
    explicit DisplayConnectionGuard(bool english);
    ~DisplayConnectionGuard();
    DisplayConnectionGuard(const DisplayConnectionGuard&) = delete;
    DisplayConnectionGuard& operator=(const DisplayConnectionGuard&) = delete;
};
