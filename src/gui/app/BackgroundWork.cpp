#include "app/BackgroundWork.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QWidget>

#include <chrono>
#include <future>

void runInBackground(QWidget* window, QLabel* status, const QString& waitingText, const std::function<void()>& work)
{
    const QString before = status->text();
    status->setText(waitingText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window->setEnabled(false);
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window->setEnabled(true);
    QApplication::restoreOverrideCursor();
    status->setText(before);
    done.get();
}
