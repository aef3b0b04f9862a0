#pragma once

#include <QString>

#include <functional>

class QWidget;
class QLabel;

// Runs `work` on a worker thread while the window repaints: the hourglass and `waitingText`
// show, and the window takes no input until the work is done (so no command touches what it
// works on). A failure of the work is rethrown here, on the window's thread.
void runInBackground(QWidget* window, QLabel* status, const QString& waitingText, const std::function<void()>& work);
