#pragma once

#include <QObject>

class QSocketNotifier;

// A request from outside to end the program: SIGTERM when the desktop session ends or the
// system shuts down, SIGHUP when its terminal goes, SIGINT (Ctrl+C) in a terminal. The program
// then ends as a closed session would, without questions; unsaved work stays in the recovery
// copy, which the next start offers.
class SessionEnd : public QObject {
    Q_OBJECT

public:
    // Catches the signals from now on; called before the application exists, so that a
    // request arriving during start-up is kept, not lost.
    static void catchSignals();

    // Listens for the requests caught; needs the application. A request during start-up waits
    // `startUpWait` milliseconds at most.
    explicit SessionEnd(QObject* parent = nullptr, int startUpWait = 5000);

    // A request that came during start-up waits until the start-up steps are over (the files
    // of the command line opened) or its wait has passed; from then on each is passed on at once.
    void allow();

signals:
    void requested();

private:
    void received();

    QSocketNotifier* notifier_ = nullptr;
    int startUpWait_;
    bool allowed_ = false;
    bool pending_ = false;
};
