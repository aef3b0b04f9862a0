#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/ProgressBarInUse.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>

class QLabel;
class QProgressBar;

// Tells the window how far the work has come: `done` of `total`. Safe to call from the worker.
using BackgroundProgress = std::function<void(std::size_t done, std::size_t total)>;
using BackgroundTask = std::function<void(const BackgroundProgress&)>;

// For its lifetime the hourglass, `waitingText` and the progress bar show and the window takes
// no input (so no command touches what the work uses); `run` does a piece of work on a worker
// thread while the window repaints. Between pieces the window's thread may do its own part
// (filling a view). Everything is restored when it goes out of scope, also on failure.
class BackgroundWork {
public:
    // How the window looks meanwhile: greyed out with `waitingText` in the status line, for work
    // the user waits for, or as it is (only the hourglass) for a moment's work such as a page
    // switch; it takes no input either way.
    enum class Look { Greyed, AsItIs };
    BackgroundWork(QWidget* window, QLabel* status, QProgressBar* progress, const QString& waitingText,
                   Look look = Look::Greyed);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Runs `work` on a worker thread, the bar moved by what it reports; a failure of the work
    // is rethrown here, on the window's thread.
    void run(const BackgroundTask& work);
    // Between pieces of work done on the window's thread: the bar at `done` of `total`, and
    // the window repaints (its input waits).
    void pump(std::size_t done, std::size_t total);
    // Puts `text` in the status line; safe to call from the worker.
    void tell(const QString& text);

private:
    QWidget* window_;
    QLabel* status_;
    QProgressBar* progress_;
    QString statusBefore_;
    QPointer<QWidget> focusBefore_;
    Look look_;
    std::optional<ProgressBarInUse> barInUse_;  // work the user waits for shows the bar
    std::mutex toldMutex_;
    std::optional<QString> told_;
    void showTold();
};

// One piece of work in its own BackgroundWork.
// Gives the memory freed by large tables and texts back to the system at once: freed on a
// worker, it may lie in a part of the heap the next large table is not made in.
void releaseFreedMemory();

// Frees a large table at once ("= {}" would keep its buffer) and gives its memory back.
template <typename Table>
void dropAndRelease(Table& table)
{
    Table().swap(table);
    releaseFreedMemory();
}

void runInBackground(QWidget* window, QLabel* status, QProgressBar* progress, const QString& waitingText,
                     const BackgroundTask& work);
