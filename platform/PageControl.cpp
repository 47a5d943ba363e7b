/*
 * Computes the dots' geometry in dotRect(), which painting and tap handling share, so a tap is
 * judged against the current dot as drawn. The page count and the current page are clamped against
 * each other whenever either is set, and the setters ask for a repaint. Only a tap that really
 * changes the page emits valueChanged().
 */
#include "platform/PageControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

PageControl::PageControl(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // Fewer pages can pull the current page back: index 4 of 5 pages becomes 2 when the count
    // drops to 3. With no pages it becomes 0.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page)
{
    const int clamped = std::clamp(page, 0, std::max(0, m_pages - 1));
    if (clamped == m_current)
        return;
    m_current = clamped;
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color)
{
    m_dotColor = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color)
{
    m_currentColor = color;
    update();
}

void PageControl::setContentHorizontalAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

QSize PageControl::sizeForNumberOfPages(int pages)
{
    // Three pages need 3 × 7 + 2 × 9 = 39 points.
    const double width = pages > 0 ? pages * DotDiameter + (pages - 1) * DotSpacing : 0;
    return QSize(int(std::ceil(width)), int(DefaultHeight));
}

QSize PageControl::sizeHint() const
{
    return sizeForNumberOfPages(m_pages);
}

bool PageControl::isShowingDots() const
{
    return m_pages > 0 && !(m_hidesForSinglePage && m_pages <= 1);
}

QRectF PageControl::dotRect(int page) const
{
    if (!isShowingDots() || page < 0 || page >= m_pages)
        return {};
    // A row wider than the control closes up its dots rather than losing the outer ones.
    const double spacing =
        m_pages > 1 ? std::clamp((width() - m_pages * DotDiameter) / (m_pages - 1), 0.0, DotSpacing) : DotSpacing;
    // Three dots in a width of 30 get gaps of (30 − 21) / 2 = 4.5; in a width of 100 the gap stays
    // 9, the row is 39 and starts at 30.5 when centred.
    const double row = m_pages * DotDiameter + (m_pages - 1) * spacing;
    double left = (width() - row) / 2.0;
    if (m_alignment & Qt::AlignLeft)
        left = 0;
    else if (m_alignment & Qt::AlignRight)
        left = width() - row;
    return QRectF(left + page * (DotDiameter + spacing), (height() - DotDiameter) / 2.0, DotDiameter, DotDiameter);
}

void PageControl::paintEvent(QPaintEvent*)
{
    if (!isShowingDots())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_currentColor : m_dotColor);
        painter.drawEllipse(dotRect(i));
    }
}

void PageControl::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from the parent and makes this widget receive the matching
    // release.
    event->accept();
}

void PageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isShowingDots() || !rect().contains(event->position().toPoint()))
        return;
    const QRectF current = dotRect(m_current);
    int page = m_current;
    if (event->position().x() < current.left())
        page = m_current - 1;
    else if (event->position().x() > current.right())
        page = m_current + 1;
    // A tap left of the first dot, when that is current, gives −1 and is clamped back to 0, so it
    // emits nothing.
    page = std::clamp(page, 0, m_pages - 1);
    if (page == m_current)
        return;
    m_current = page;
    update();
    emit valueChanged();
}

} // namespace platform
