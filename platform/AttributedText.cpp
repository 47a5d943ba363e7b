/*
 * Holds styled runs of text and measures, draws and hit-tests them. layOut() is the one place
 * where lines are broken; the height, line count, drawing and link lookup each run it on a fresh
 * QTextLayout, so they agree for the same width. No layout is kept between calls.
 */
#include "platform/AttributedText.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace platform {

AttributedText::AttributedText(const QString& text, const QFont& font, const QColor& color, qreal lineSpacing)
    : m_lineSpacing(lineSpacing)
{
    append(text, font, color);
}

void AttributedText::append(const QString& text, const QFont& font, const QColor& color, const QString& link)
{
    if (!text.isEmpty())
        m_runs.append({text, font, color, link});
}

QString AttributedText::string() const
{
    QString text;
    for (const Run& run : m_runs)
        text += run.text;
    return text;
}

bool AttributedText::operator==(const AttributedText& other) const
{
    // Runs are compared one by one, so the same text and look split differently, "ab" against "a"
    // and "b", counts as unequal.
    if (m_runs.size() != other.m_runs.size() || m_lineSpacing != other.m_lineSpacing
        || m_firstLineHeadIndent != other.m_firstLineHeadIndent)
        return false;
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        const Run& a = m_runs.at(i);
        const Run& b = other.m_runs.at(i);
        if (a.text != b.text || a.font != b.font || a.color != b.color || a.link != b.link)
            return false;
    }
    return true;
}

qreal AttributedText::layOut(QTextLayout& layout, qreal width) const
{
    // No lines are made, so an empty text has height 0 and line count 0.
    if (m_runs.isEmpty())
        return 0;
    QString text = string();
    // QTextLayout breaks lines at the line separator, not at a newline. One character replaces
    // one, so the run offsets below still hold.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(m_runs.first().font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const Run& run : m_runs) {
        QTextCharFormat format;
        format.setFont(run.font);
        format.setForeground(run.color);
        if (!run.link.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(run.link);
        }
        formats.append({start, int(run.text.size()), format});
        start += int(run.text.size());
    }
    layout.setFormats(formats);
    layout.beginLayout();
    qreal y = 0;
    bool first = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const qreal indent = first ? m_firstLineHeadIndent : 0;
        // With a width of 200 and an indent of 20 the first line gets 180 at x 20, later ones 200
        // at x 0. An indent wider than the whole width still leaves 1.
        line.setLineWidth(std::max<qreal>(1, width - indent));
        if (!first)
            y += m_lineSpacing;
        line.setPosition(QPointF(indent, y));
        y += line.height();
        first = false;
    }
    layout.endLayout();
    return y;
}

int AttributedText::heightForWidth(qreal width) const
{
    QTextLayout layout;
    return int(std::ceil(layOut(layout, width)));
}

int AttributedText::lineCountForWidth(qreal width) const
{
    QTextLayout layout;
    layOut(layout, width);
    return layout.lineCount();
}

void AttributedText::draw(QPainter* painter, const QPointF& topLeft, qreal width) const
{
    QTextLayout layout;
    layOut(layout, width);
    layout.draw(painter, topLeft);
}

QString AttributedText::linkAt(const QPointF& point, qreal width) const
{
    QTextLayout layout;
    layOut(layout, width);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (!line.rect().contains(point))
            continue;
        const int position = line.xToCursor(point.x());
        int start = 0;
        for (const Run& run : m_runs) {
            // Run bounds are half open: with runs of 5 and 3 characters, position 6 falls in the
            // second, which covers 5 to 7. A run without a link returns an empty string.
            if (position >= start && position < start + run.text.size())
                return run.link;
            start += int(run.text.size());
        }
    }
    return {};
}

} // namespace platform
