/*
 * Serves a long command running on the window's own thread. The constructor sets the wait cursor
 * and the waiting text, then processes events once so both appear. step and progress move the bar,
 * and events are processed only when 30 ms have passed since the last time, which restarts the
 * timer. The destructor zeroes the bar and restores the cursor.
 */
#include "app/LongCommand.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace {
constexpr qint64 PumpIntervalMs = 30;
}

LongCommand::LongCommand(QLabel* status, QProgressBar* progress, const QString& waitingText)
    : progress_(progress), barInUse_(progress)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!waitingText.isNull())
        status->setText(waitingText);
    QApplication::processEvents();
    sincePump_.start();
}

LongCommand::~LongCommand()
{
    progress_->setValue(0);
    QApplication::restoreOverrideCursor();
}

void LongCommand::setTotal(int total)
{
    progress_->setMaximum(total);
    progress_->setValue(0);
}

void LongCommand::step()
{
    // Counts against the maximum set by setTotal, one item per call.
    progress_->setValue(progress_->value() + 1);
    pumpEvents();
}

void LongCommand::pumpEvents()
{
    if (sincePump_.elapsed() < PumpIntervalMs)
        return;
    QApplication::processEvents();
    sincePump_.restart();
}

void LongCommand::progress(std::size_t done, std::size_t total)
{
    if (sincePump_.elapsed() < PumpIntervalMs)
        return;
    // The bar counts in thousandths, so any number of items fits its int range.
    progress_->setMaximum(1000);
    // For 250 done of 1000 the bar shows 250 of 1000; a total of 0 shows 0. Between pumps the bar
    // is not updated at all.
    progress_->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
    QApplication::processEvents();
    sincePump_.restart();
}
