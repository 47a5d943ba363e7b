/*
 * Draws a single line of text and moves it left on a repeating timer when it is wider than the
 * view. measure() stores the text size that the rest depends on: the constructor and setText()
 * compare it with the view's width to choose between still and moving. While moving, timerAction()
 * changes m_xOffset and asks for a repaint, and paintEvent() draws a copy at each place
 * textRects() works out from that offset.
 */
#include "base/TextFlowView.h"

#include "platform/TapGestureRecognizer.h"
#include "platform/Timer.h"
#include "platform/ViewColors.h"

#include <QFontMetricsF>
#include <QPainter>

TextFlowView::TextFlowView(const QRect& frame, const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_font(platform::systemFont(16))
{
    setGeometry(frame);
    // The system's red until the host sets its own background.
    platform::ViewColors::setBackgroundColor(this, QColor(0xff, 0x3b, 0x30));
    measure();
    // The comparison is strict: text exactly as wide as the view stays still.
    if (frame.width() < m_textSize.width()) {
        m_flowing = true;
        startRun();
    }
    auto* tap = new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer*) {
            if (m_tapHandler)
                m_tapHandler();
        },
        this);
    tap->addToView(this);
}

TextFlowView::~TextFlowView()
{
    cancelRun();
}

void TextFlowView::measure()
{
    m_textSize = computeTextSize(m_text);
}

QSizeF TextFlowView::computeTextSize(const QString& text) const
{
    if (text.isNull())
        return {};
    const QFontMetricsF metrics(m_font);
    return metrics.boundingRect(QRectF(0, 0, 10000, 100), Qt::TextWordWrap, m_text).size();
}

platform::TextAttributes TextFlowView::textAttributes() const
{
    platform::TextAttributes attributes;
    attributes.font = m_font;
    attributes.color = m_textColor;
    return attributes;
}

void TextFlowView::setText(const QString& text)
{
    m_text = text;
    measure();
    // startRun() replaces m_timer without invalidating the old one, so the previous run must end
    // here first.
    stopRun();
    if (m_textSize.width() > width()) {
        m_flowing = true;
        startRun();
    } else {
        m_flowing = false;
    }
    update();
}

void TextFlowView::startRun()
{
    m_timer = platform::Timer::scheduledTimer(
        TickMs, this, [this] { timerAction(); }, true);
}

void TextFlowView::stopRun()
{
    if (m_timer)
        m_timer->invalidate();
}

void TextFlowView::cancelRun()
{
    if (m_timer)
        stopRun();
}

bool TextFlowView::isRunning() const
{
    // stopRun() keeps the pointer, so a stopped timer is still set and has to be asked whether it
    // is valid.
    return m_timer && m_timer->isValid();
}

void TextFlowView::timerAction()
{
    // With a text 200 wide, the offset falls from 0 to -200 and then becomes -200 + 200 + 50 = 50,
    // exactly where the second copy stood, so the wrap can't be seen.
    m_xOffset -= 1;
    // The first copy has left the view: the second takes its place.
    if (m_xOffset + m_textSize.width() <= 0)
        m_xOffset += m_textSize.width() + Gap;
    update();
}

QRectF TextFlowView::moveNewPoint(const QPointF& point, const QRectF& rect)
{
    // The right and bottom edges stay put: (0, 0, 100, 20) moved to (-30, 5) becomes 130 wide and
    // 15 high.
    return QRectF(point.x(), point.y(), rect.width() + rect.x() - point.x(), rect.height() + rect.y() - point.y());
}

QList<QRectF> TextFlowView::textRects(const QRectF& rect) const
{
    const double y = (rect.height() - m_textSize.height()) * 0.5;
    if (!m_flowing)
        return {QRectF(0, y, rect.width(), rect.height())};
    // Each step moves the left edge by the text width plus Gap until it passes the right edge.
    // With a view 100 wide, a text 120 wide and an offset of -80, copies start at -80 and 90; the
    // next would start at 260 with width -160, which ends the loop.
    QList<QRectF> rects;
    for (QRectF r = moveNewPoint(QPointF(m_xOffset, y), rect); r.width() >= 0;
         r = moveNewPoint(QPointF(r.x() + m_textSize.width() + Gap, r.y()), r))
        rects.append(r);
    return rects;
}

void TextFlowView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(m_font);
    // An invalid colour means none was set, so the widget's own foreground colour is used.
    painter.setPen(m_textColor.isValid() ? m_textColor : palette().color(foregroundRole()));
    // One line per copy, cut at the view's right edge.
    for (const QRectF& r : textRects(rect()))
        painter.drawText(QRectF(r.x(), r.y(), m_textSize.width() + 1, m_textSize.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
}
