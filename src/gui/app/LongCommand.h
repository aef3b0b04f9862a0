#pragma once

#include <QElapsedTimer>
#include <QString>

#include "app/ProgressBarInUse.h"

#include <cstddef>

class QLabel;
class QProgressBar;

// A long command's companion for its duration: the hourglass cursor, a waiting text in
// the status line, the progress bar, and pending window events pumped at most every ~30 ms
// so the window repaints while the loop stays fast. The cursor and the bar are restored
// when it goes out of scope, also when the command fails.
class LongCommand {
public:
    // A null `waitingText` leaves the status line as it is.
    LongCommand(QLabel* status, QProgressBar* progress, const QString& waitingText);
    ~LongCommand();
    LongCommand(const LongCommand&) = delete;
    LongCommand& operator=(const LongCommand&) = delete;

    // The bar runs from 0 to `total` items.
    void setTotal(int total);
    // One item done.
    void step();
    // `done` of `total` items; the bar moves and events are pumped at most every ~30 ms.
    void progress(std::size_t done, std::size_t total);
    // Lets the window repaint and take input if enough time has passed.
    void pumpEvents();

private:
    QProgressBar* progress_;
    ProgressBarInUse barInUse_;
    QElapsedTimer sincePump_;
};
