/*
 * Draws a label's text shortened, shrunk or turned when QLabel cannot do it. displayedFont picks
 * the size first, displayedText then cuts the text to that font, and paintEvent uses both; wrapped
 * and rich text is left to QLabel throughout, turns included.
 */
#include "platform/Label.h"

#include "platform/ViewColors.h"

#include <QPainter>

namespace platform {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

Label* Label::withFont(QWidget* parent, const QRect& frame, int pixelSize, const QColor& textColor)
{
    auto* label = new Label(parent);
    label->setGeometry(frame);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    ViewColors::setTextColor(label, textColor);
    return label;
}

void Label::setLineBreakMode(Qt::TextElideMode mode)
{
    m_mode = mode;
    update();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    update();
}

void Label::setQuarterTurns(int turns)
{
    // Brings any count into 0 to 3, negative ones too: -1 becomes 3 and 5 becomes 1.
    m_quarterTurns = ((turns % 4) + 4) % 4;
    update();
}

QRect Label::textRect() const
{
    const QRect r = contentsRect();
    return m_quarterTurns % 2 ? QRect(0, 0, r.height(), r.width()) : r;
}

bool Label::isPlainText() const
{
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

QFont Label::displayedFont() const
{
    QFont shown = font();
    if (!m_adjustsFontSize || wordWrap() || !isPlainText())
        return shown;
    const int width = textRect().width();
    // pointSizeF() is not positive for a font whose size was set in pixels, so the shrinking then
    // works in pixels.
    double size = shown.pointSizeF() > 0 ? shown.pointSizeF() : shown.pixelSize();
    const bool pixels = shown.pointSizeF() <= 0;
    // Takes off one unit at a time until the text fits or the size is 6 or less. A label without
    // width keeps its font.
    while (size > 6 && width > 0 && QFontMetricsF(shown).horizontalAdvance(text()) > width) {
        size -= 1;
        if (pixels)
            shown.setPixelSize(int(size));
        else
            shown.setPointSizeF(size);
    }
    return shown;
}

QString Label::displayedText() const
{
    if (m_mode == Qt::ElideNone || wordWrap() || !isPlainText())
        return text();
    // Measured in the shrunken font, so a text is cut only if it is still too wide after
    // shrinking.
    return QFontMetrics(displayedFont()).elidedText(text(), m_mode, textRect().width());
}

void Label::paintEvent(QPaintEvent* event)
{
    // A text drawn as it stands is QLabel's to draw.
    const bool asItStands = displayedText() == text() && displayedFont() == font();
    if ((asItStands && m_quarterTurns == 0) || wordWrap() || !isPlainText()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QRect r = contentsRect();
    if (m_quarterTurns) {
        // Turns about the centre, then moves back by half the unturned size: a label 20 wide and
        // 100 high, turned once, lays out 100 × 20 and moves by -50, -10.
        p.translate(r.center().x() + 0.5, r.center().y() + 0.5);
        p.rotate(90.0 * m_quarterTurns);
        const QRect inner = textRect();
        p.translate(-inner.width() / 2.0, -inner.height() / 2.0);
    }
    p.setFont(displayedFont());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(m_quarterTurns ? QRect(QPoint(0, 0), textRect().size()) : r, int(alignment()), displayedText());
}

} // namespace platform
