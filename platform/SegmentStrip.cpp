/*
 * Lays out equal-width buttons and an indicator bar in a scroll view and tracks which button is
 * selected. Titles, widths, selection and indicator height all end in placeSegments(), which
 * derives the content size and the frames from segmentWidth(). The scroll view re-enters it
 * through layoutContent() when its size or content changes. A tap is turned into an index by its x
 * position and then takes the same path as a selection made from code.
 */
#include "platform/SegmentStrip.h"

#include "platform/Button.h"

namespace platform {

SegmentStrip::SegmentStrip(QWidget* parent)
    : ScrollView(parent)
    , m_indicator(new QWidget)
{
    setBounces(false);
    m_indicator->setAutoFillBackground(true);
    setIndicatorColor(QColor(0xf9, 0x70, 0x70));
    addSubview(m_indicator);
    m_indicator->hide();
    m_font = font();
    m_font.setPixelSize(14);
}

void SegmentStrip::setTitles(const QStringList& titles)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_titles = titles;
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new Button;
        button->setTitle(titles[i]);
        button->setTitleColor(m_titleColor);
        button->setTitleColor(m_selectedTitleColor, ControlState::Selected);
        button->setTitleFont(m_font);
        // Qt passes the mouse events on to the viewport beneath, where the scroll view tells taps
        // from drags.
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        addSubview(button);
        m_buttons.append(button);
    }
    // The old index may lie past the end of the new list, so it is reset before placeSegments()
    // can use it.
    m_selected = -1;
    m_indicator->hide();
    m_indicator->raise();
    setContentOffset(QPointF(0, 0));
    placeSegments();
}

double SegmentStrip::segmentWidth() const
{
    if (m_fixedWidth > 0)
        return m_fixedWidth;
    // With a width of 320 and four visible segments, six titles get 80 each and scroll, while two
    // titles get 160 each and fill the strip. Without titles the width is 0.
    const int shared = std::min(count(), m_visibleSegments);
    return shared > 0 ? double(width()) / shared : 0;
}

void SegmentStrip::setSegmentWidth(double width)
{
    // Zero or a negative width returns to sharing the strip's width.
    m_fixedWidth = std::max(0.0, width);
    placeSegments();
}

void SegmentStrip::setVisibleSegments(int count)
{
    // At least one, so that segmentWidth() never divides by zero.
    m_visibleSegments = std::max(1, count);
    placeSegments();
}

QRectF SegmentStrip::segmentRect(int index) const
{
    const double w = segmentWidth();
    return QRectF(index * w, 0, w, height());
}

void SegmentStrip::setSelectedIndex(int index, bool animated)
{
    if (index < 0 || index >= count())
        index = -1;
    if (m_selected >= 0 && m_selected < count())
        m_buttons[m_selected]->setSelected(false);
    m_selected = index;
    if (index >= 0) {
        m_buttons[index]->setSelected(true);
        scrollToSegment(index, animated);
    }
    placeSegments();
}

void SegmentStrip::setIndicatorHeight(double height)
{
    m_indicatorHeight = std::max(0.0, height);
    placeSegments();
}

void SegmentStrip::setIndicatorColor(const QColor& color)
{
    QPalette palette = m_indicator->palette();
    palette.setColor(QPalette::Window, color);
    m_indicator->setPalette(palette);
}

void SegmentStrip::setTitleColors(const QColor& normal, const QColor& selected)
{
    m_titleColor = normal;
    m_selectedTitleColor = selected;
    for (Button* button : std::as_const(m_buttons)) {
        button->setTitleColor(normal);
        button->setTitleColor(selected, ControlState::Selected);
    }
}

void SegmentStrip::setTitleFont(const QFont& font)
{
    m_font = font;
    for (Button* button : std::as_const(m_buttons))
        button->setTitleFont(font);
}

void SegmentStrip::placeSegments()
{
    // setContentSize() can call layoutContent(), which leads back here; the flag ends that nested
    // call and the outer one finishes the placing.
    if (m_placing)
        return;
    m_placing = true;
    const double w = segmentWidth();
    setContentSize(QSizeF(w * count(), height()));
    for (int i = 0; i < count(); ++i)
        setFrameInContent(m_buttons[i], segmentRect(i));
    if (m_selected >= 0) {
        const QRectF segment = segmentRect(m_selected);
        setFrameInContent(m_indicator,
                          QRectF(segment.x(), height() - m_indicatorHeight, segment.width(), m_indicatorHeight));
        m_indicator->show();
        m_indicator->raise();
    }
    m_placing = false;
}

void SegmentStrip::layoutContent()
{
    placeSegments();
}

void SegmentStrip::scrollToSegment(int index, bool animated)
{
    // The least movement that shows the whole segment.
    const QRectF segment = segmentRect(index);
    double x = contentOffset().x();
    if (segment.right() > x + width())
        x = segment.right() - width();
    // Tested second so that a segment wider than the strip shows its left edge. With segments of
    // 80 in a width of 320 at offset 0, index 4 ends at 400 and moves the offset to 80.
    if (segment.left() < x)
        x = segment.left();
    // std::clamp needs an upper bound no lower than the lower one, which the inner std::max
    // ensures.
    x = std::clamp(x, minimumContentOffset().x(), std::max(minimumContentOffset().x(), maximumContentOffset().x()));
    if (x != contentOffset().x())
        setContentOffset(QPointF(x, contentOffset().y()), animated);
}

void SegmentStrip::tapped(const QPointF& contentPoint)
{
    const double w = segmentWidth();
    // Truncation would turn a slightly negative x into segment 0, so it is rejected before the
    // division. At a width of 80, x = 170 gives index 2.
    if (w <= 0 || contentPoint.x() < 0)
        return;
    const int index = int(contentPoint.x() / w);
    if (index >= count())
        return;
    // Selected before the signal, so receivers already see the new selectedIndex(). Tapping the
    // selected segment emits again.
    setSelectedIndex(index, true);
    emit segmentTapped(index);
}

} // namespace platform
