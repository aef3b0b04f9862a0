/*
 * Counts the long commands using one progress bar in a dynamic property on the bar itself, so
 * nested guards share that count and the bar hides only when the last of them ends.
 */
#include "app/ProgressBarInUse.h"

#include <QProgressBar>
#include <QVariant>

namespace {

// How many long commands use the bar now, kept on the bar itself.
constexpr const char* UsersProperty = "verbonikUsers";

int users(QProgressBar* bar)
{
    // An unset property converts to 0, so the first user counts up from zero.
    return bar->property(UsersProperty).toInt();
}

} // namespace

ProgressBarInUse::ProgressBarInUse(QProgressBar* bar) : bar_(bar)
{
    bar_->setProperty(UsersProperty, users(bar_) + 1);
    bar_->show();
}

ProgressBarInUse::~ProgressBarInUse()
{
    const int left = users(bar_) - 1;
    bar_->setProperty(UsersProperty, left);
    if (left <= 0)
        bar_->hide();
}

void ProgressBarInUse::restAtStart(QProgressBar* bar)
{
    QSizePolicy policy = bar->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(policy);
    bar->hide();
}
