#include "app/BackgroundWork.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <future>

void runInBackground(QWidget* window, QLabel* status, QProgressBar* progress, const QString& waitingText,
                     const std::function<void(const BackgroundProgress&)>& work)
{
    const QString before = status->text();
    status->setText(waitingText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window->setEnabled(false);
    // The bar counts in thousandths; the worker only stores, the window's thread shows.
    std::atomic<int> thousandths{0};
    progress->setMaximum(1000);
    progress->setValue(0);
    const BackgroundProgress report = [&thousandths](std::size_t done, std::size_t total) {
        thousandths.store(total == 0 ? 0 : static_cast<int>(done * 1000 / total), std::memory_order_relaxed);
    };
    std::future<void> done = std::async(std::launch::async, [&work, &report] { work(report); });
    while (done.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready) {
        progress->setValue(thousandths.load(std::memory_order_relaxed));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    progress->setValue(0);
    window->setEnabled(true);
    QApplication::restoreOverrideCursor();
    status->setText(before);
    done.get();
}
