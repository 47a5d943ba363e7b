/*
 * Paints a flat two-colour bar: the setters store a value and schedule a repaint, and paintEvent
 * fills the whole widget with the track, then its left part with the tint.
 */
#include "platform/ProgressView.h"

#include <QPainter>
#include <algorithm>

namespace platform {

ProgressView::ProgressView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressView::setProgress(float progress)
{
    // Clamping before the comparison means 1.5 on a full bar changes nothing and causes no
    // repaint.
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

void ProgressView::setProgressTintColor(const QColor& color)
{
    m_tint = color;
    update();
}

void ProgressView::setTrackTintColor(const QColor& color)
{
    m_track = color;
    update();
}

void ProgressView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area = rect();
    painter.fillRect(area, m_track);
    painter.fillRect(QRectF(area.topLeft(), QSizeF(area.width() * double(m_progress), area.height())), m_tint);
}

} // namespace platform
