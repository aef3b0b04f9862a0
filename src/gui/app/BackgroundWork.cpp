#include "app/BackgroundWork.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <atomic>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <chrono>
#include <future>

namespace {

// How much lower than the window's thread a worker runs (a thread's own nice value; it ends
// with the work).
constexpr int WorkerNiceness = 5;

// The bar counts in thousandths.
int thousandths(std::size_t done, std::size_t total)
{
    return total == 0 ? 0 : static_cast<int>(done * 1000 / total);
}

} // namespace

BackgroundWork::BackgroundWork(QWidget* window, QLabel* status, QProgressBar* progress, const QString& waitingText,
                               Look look)
    : window_(window), status_(status), progress_(progress), statusBefore_(status->text()),
      focusBefore_(QApplication::focusWidget()), look_(look)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (look_ == Look::Greyed) {
        barInUse_.emplace(progress_);
        status_->setText(waitingText);
        window_->setEnabled(false);
    }
}

BackgroundWork::~BackgroundWork()
{
    progress_->setValue(0);
    QApplication::restoreOverrideCursor();
    if (look_ != Look::Greyed)
        return;
    window_->setEnabled(true);
    // Disabling the window took the focus away; it goes back where the user left it.
    if (focusBefore_ && focusBefore_->isEnabled() && focusBefore_->isVisible())
        focusBefore_->setFocus();
    status_->setText(statusBefore_);
}

void BackgroundWork::run(const BackgroundTask& work)
{
    // The worker only stores, the window's thread shows.
    std::atomic<int> reached{0};
    progress_->setMaximum(1000);
    progress_->setValue(0);
    const BackgroundProgress report = [&reached](std::size_t done, std::size_t total) {
        reached.store(thousandths(done, total), std::memory_order_relaxed);
    };
    std::future<void> done = std::async(std::launch::async, [&work, &report] {
        // The window's thread goes first on a busy machine: it has only a repaint to do now
        // and then, and a repaint that waits behind the work is what the user sees.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WorkerNiceness);
        work(report);
        // Work of this size frees or moves large tables and texts; the memory they leave free
        // goes back to the system, so the next step does not start from a swollen process.
        releaseFreedMemory();
    });
    while (done.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready) {
        progress_->setValue(reached.load(std::memory_order_relaxed));
        showTold();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    progress_->setValue(0);
    showTold();
    done.get();
}

void BackgroundWork::pump(std::size_t done, std::size_t total)
{
    progress_->setMaximum(1000);
    progress_->setValue(thousandths(done, total));
    showTold();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BackgroundWork::tell(const QString& text)
{
    const std::lock_guard<std::mutex> lock(toldMutex_);
    told_ = text;
}

void BackgroundWork::showTold()
{
    std::optional<QString> text;
    {
        const std::lock_guard<std::mutex> lock(toldMutex_);
        text.swap(told_);
    }
    if (text)
        status_->setText(*text);
}

void releaseFreedMemory()
{
    malloc_trim(0);
}

void runInBackground(QWidget* window, QLabel* status, QProgressBar* progress, const QString& waitingText,
                     const BackgroundTask& work)
{
    BackgroundWork background(window, status, progress, waitingText);
    background.run(work);
}
