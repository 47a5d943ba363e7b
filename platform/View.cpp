/*
 * Gathers layout requests into single passes and counts them. setNeedsLayout() queues one call
 * however often it is asked, while a resize or layoutIfNeeded() runs the pass at once.
 */
#include "platform/View.h"

#include <QMetaObject>

namespace platform {

View::View(QWidget* parent)
    : QWidget(parent)
{
}

void View::setNeedsLayout()
{
    if (m_inLayout)
        return;
    m_needsLayout = true;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scheduled = false;
            // A pass run in the meantime has cleared the flag, so the queued call then does
            // nothing.
            if (m_needsLayout)
                runLayout();
        },
        Qt::QueuedConnection);
}

void View::layoutIfNeeded()
{
    if ((m_needsLayout || size() != m_laidOutSize) && !m_inLayout)
        runLayout();
}

void View::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_inLayout && size() != m_laidOutSize)
        runLayout();
}

void View::runLayout()
{
    m_needsLayout = false;
    // Recorded before the pass, so a size changed by layoutSubviews() still differs afterwards and
    // layoutIfNeeded() lays out again.
    m_laidOutSize = size();
    m_inLayout = true;
    ++m_passes;
    layoutSubviews();
    m_inLayout = false;
}

QString View::rectText(const QRectF& rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace platform
