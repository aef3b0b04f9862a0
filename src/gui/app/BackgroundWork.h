#pragma once

#include <QString>

#include <cstddef>
#include <functional>

class QWidget;
class QLabel;
class QProgressBar;

// Tells the window how far the work has come: `done` of `total`. Safe to call from the worker.
using BackgroundProgress = std::function<void(std::size_t done, std::size_t total)>;

// Runs `work` on a worker thread while the window repaints: the hourglass, `waitingText` and
// the progress bar (moved by what `work` reports) show, and the window takes no input until
// the work is done (so no command touches what it works on). A failure of the work is
// rethrown here, on the window's thread.
void runInBackground(QWidget* window, QLabel* status, QProgressBar* progress, const QString& waitingText,
                     const std::function<void(const BackgroundProgress&)>& work);
