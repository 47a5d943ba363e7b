/*
 * Breaks text into lines with extra spacing and either reports the space they take or paints them.
 * Both uses go through qnParagraphLines(), which leaves the positioned lines in the caller's
 * QTextLayout. The measurement holds for a label given the same text, font, spacing and width.
 * Nothing is cached, so every paint breaks the text again at the current width.
 */
#include "features/community/QNParagraphLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Breaks the text into lines of at most width, placed with the spacing between them; calls
// each(line) for every line and returns the size they take.
template <typename Each>
QSizeF qnParagraphLines(QTextLayout& layout, double lineSpacing, double width, Each each)
{
    QTextOption option;
    // Breaks between words where possible and inside a word that is wider than a whole line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    double widest = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Spacing goes between lines, not before the first or after the last: three lines of 20
        // with spacing 6 take 3 * 20 + 2 * 6 = 72.
        if (lines > 0)
            y += lineSpacing;
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i)
        each(layout.lineAt(i));
    // Rounded up, so a widget sized from the result is not a fraction narrower than its widest
    // line, which could wrap it differently.
    return lines ? QSizeF(std::ceil(widest), std::ceil(y)) : QSizeF(0, 0);
}

} // namespace

QNParagraphLabel::QNParagraphLabel(QWidget* parent)
    : QWidget(parent)
    , m_color(Qt::black)
{
}

void QNParagraphLabel::setText(const QString& text)
{
    // The same text again causes no repaint; the other setters below request one regardless.
    if (m_text == text)
        return;
    m_text = text;
    update();
}

void QNParagraphLabel::setTextFont(const QFont& font)
{
    m_font = font;
    update();
}

void QNParagraphLabel::setTextColor(const QColor& color)
{
    m_color = color;
    update();
}

void QNParagraphLabel::setLineSpacing(double spacing)
{
    m_lineSpacing = spacing;
    update();
}

QSizeF QNParagraphLabel::sizeThatFits(const QString& text, const QFont& font, double lineSpacing, double width)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    QTextLayout layout(text, font);
    return qnParagraphLines(layout, lineSpacing, width, [](const QTextLine&) {});
}

void QNParagraphLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(m_color);
    QTextLayout layout(m_text, m_font);
    // Called for its effect on the layout alone: it places the lines that draw() then paints, so
    // the returned size is ignored.
    qnParagraphLines(layout, m_lineSpacing, width(), [](const QTextLine&) {});
    layout.draw(&painter, QPointF(0, 0));
}
