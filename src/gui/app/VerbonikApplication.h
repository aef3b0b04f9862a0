#pragma once

#include <QApplication>

// The application object; any failure that escapes an event handler is shown by the general
// error report instead of ending the program.
class VerbonikApplication : public QApplication {
public:
    VerbonikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
