#include "safety/SessionEnd.h"

#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler only writes a byte into a pipe; the window's thread reads it in its event loop.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void SessionEnd::catchSignals()
{
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}

SessionEnd::SessionEnd(QObject* parent, int startUpWait) : QObject(parent), startUpWait_(startUpWait)
{
    if (signalPipe[0] < 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::received);
}

void SessionEnd::allow()
{
    allowed_ = true;
    if (pending_) {
        pending_ = false;
        emit requested();
    }
}

void SessionEnd::received()
{
    char bytes[64];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (allowed_) {
        emit requested();
        return;
    }
    // Start-up may wait on a question nobody will answer any more: the request does not wait
    // for it long.
    if (!pending_)
        QTimer::singleShot(startUpWait_, this, [this] { allow(); });
    pending_ = true;
}
