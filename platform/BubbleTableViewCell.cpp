/*
 * Measures and paints one chat message: an optional date band, a bubble and the wrapped text in
 * it. Measuring and painting share the same font, line breaking and insets, so a row can be sized
 * before a cell exists and the text still fits when drawn. That holds as long as the cell is
 * painted at the width it was measured for.
 */
#include "platform/BubbleTableViewCell.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>
#include <cmath>
#include <qdrawutil.h>

namespace platform {

namespace bubblecell {
constexpr double DateHeight = 28;
constexpr double SideMargin = 8;
constexpr double RowPadding = 4; // above and below the bubble
constexpr double TailInset = 17; // text inset on the bubble's tail side
constexpr double FarInset = 12; // text inset on the other side
constexpr double VerticalInset = 9;
constexpr double MaxTextShare = 0.62; // of the row's width
constexpr double MinTextWidth = 60;

// Lays text out in lines at most maxWidth wide, breaking between words or, for a word too
// long for a line, anywhere; returns the size the lines take.
QSizeF layOut(QTextLayout& layout, double maxWidth)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {std::ceil(widest), std::ceil(y)};
}

QString layoutText(const QString& text)
{
    // QTextLayout does not end a line at a newline character, but does at a line separator.
    return QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator);
}

double maxTextWidth(double width)
{
    // At a width of 320 the limit is 198.4; at 80 the share would be 49.6, so the minimum of 60
    // applies.
    return std::max(MinTextWidth, width * MaxTextShare);
}
} // namespace bubblecell

BubbleTableViewCell::BubbleTableViewCell(QWidget* parent)
    : TableViewCell(Style::Default, ReuseIdentifier, parent)
{
    setShowsSeparator(false);
    setSelectionStyle(SelectionStyle::None);
}

void BubbleTableViewCell::setBubble(const BubbleData& data, bool showsDate, const QImage& bubbleImage,
                                    const QMargins& capInsets)
{
    // Replaces all that paintEvent() shows, so a reused cell keeps nothing of its former message.
    m_data = data;
    m_showsDate = showsDate;
    m_image = bubbleImage;
    m_capInsets = capInsets;
    update();
}

QFont BubbleTableViewCell::textFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(15);
    return font;
}

// Take the user's own message with a date, text of 100 by 18 and a width of 320: the bubble is 129
// wide and 36 high, its top is at 32 and its left edge at 320 - 8 - 129 = 183.
QRectF BubbleTableViewCell::bubbleRectFor(const BubbleData& data, bool showsDate, double width)
{
    using namespace bubblecell;
    QTextLayout layout(layoutText(data.text), textFont());
    const QSizeF text = layOut(layout, maxTextWidth(width));
    const double w = text.width() + TailInset + FarInset;
    const double h = text.height() + 2 * VerticalInset;
    const double top = (showsDate ? DateHeight : 0) + RowPadding;
    const double x = data.type == BubbleData::Type::Mine ? width - SideMargin - w : SideMargin;
    return {x, top, w, h};
}

double BubbleTableViewCell::heightForBubble(const BubbleData& data, bool showsDate, double width)
{
    // A bubble 36 high gives a row of 72 with the date band and 44 without it.
    return std::ceil(bubbleRectFor(data, showsDate, width).bottom() + bubblecell::RowPadding);
}

void BubbleTableViewCell::paintEvent(QPaintEvent* event)
{
    using namespace bubblecell;
    TableViewCell::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_showsDate && m_data.date.isValid()) {
        QFont dateFont = QApplication::font();
        dateFont.setPixelSize(12);
        p.setFont(dateFont);
        p.setPen(QColor(0x99, 0x99, 0x99));
        p.drawText(QRectF(0, 0, width(), DateHeight), Qt::AlignCenter,
                   m_data.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    const bool mine = m_data.type == BubbleData::Type::Mine;
    const QRectF bubble = bubbleRect();
    if (!m_image.isNull()) {
        qDrawBorderPixmap(&p, bubble.toAlignedRect(), m_capInsets, QPixmap::fromImage(m_image));
    } else {
        p.setPen(QColor(0xd0, 0xd0, 0xd0));
        p.setBrush(mine ? QColor(0xc8, 0xe6, 0xff) : QColor(Qt::white));
        // The inset of half a pixel keeps the one-pixel outline inside the bubble's rectangle.
        p.drawRoundedRect(bubble.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    QTextLayout layout(layoutText(m_data.text), textFont());
    layOut(layout, maxTextWidth(width()));
    // The tail side is the right for the user's own messages and the left for others, so a bubble
    // at 183 has its text at 195, and another's bubble at 8 has it at 25.
    const double left = bubble.left() + (mine ? FarInset : TailInset);
    p.setPen(Qt::black);
    layout.draw(&p, QPointF(left, bubble.top() + VerticalInset));
}

} // namespace platform
