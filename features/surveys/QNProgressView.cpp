/*
 * Sets the bar's value directly or moves it there over 0.25 s.
 */
#include "features/surveys/QNProgressView.h"

#include "platform/Animation.h"

QNProgressView::QNProgressView(QWidget* parent)
    : platform::ProgressView(parent)
{
    setTrackTintColor(Qt::transparent);
}

void QNProgressView::setProgress(float progress, bool animated)
{
    if (!animated) {
        platform::ProgressView::setProgress(progress);
        return;
    }
    // The move starts from the current value: from 0.2 to 0.6, t = 0.5 gives 0.4.
    const float from = this->progress();
    platform::Animation::animateKeyed(this, "progress", 0.25, [this, from, progress](double t) {
        platform::ProgressView::setProgress(float(from + (progress - from) * t));
    });
}
