/*
 * Measures text for the travel layouts, either on one line or wrapped, rounding up so that
 * fractions do not cut the text. Callers go through current(), which gives the measure set by
 * setCurrent or else a built-in one.
 */
#include "features/travel/QNTravelTextMeasure.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace {

const QNTravelTextMeasure*& travelTextMeasureInForce()
{
    static const QNTravelTextMeasure* measure = nullptr;
    return measure;
}

} // namespace

QSizeF QNTravelTextMeasure::lineSize(const QString& text, const QFont& font) const
{
    const QFontMetricsF metrics(font);
    return QSizeF(std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height()));
}

QSizeF QNTravelTextMeasure::fitSize(const QString& text, const QFont& font, double lineSpacing, int maximumLines,
                                    double width) const
{
    // Empty text takes no height here, whereas lineSize still gives a line's height.
    if (text.isEmpty())
        return QSizeF(0, 0);
    QString laidOut = text;
    // QTextLayout handles a single paragraph, so line breaks must become line separators to start
    // new lines.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    double widest = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (maximumLines > 0 && lines == maximumLines)
            break;
        line.setLineWidth(std::max(1.0, width));
        // Spacing goes between lines only: three lines of 20 with spacing 4 give 68.
        if (lines > 0)
            y += lineSpacing;
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    return QSizeF(std::min(std::ceil(widest), std::max(1.0, width)), std::ceil(y));
}

const QNTravelTextMeasure& QNTravelTextMeasure::current()
{
    static const QNTravelTextMeasure standard;
    const QNTravelTextMeasure* measure = travelTextMeasureInForce();
    return measure ? *measure : standard;
}

// Only the pointer is kept, so the measure must outlive its use or be reset with nullptr.
void QNTravelTextMeasure::setCurrent(const QNTravelTextMeasure* measure)
{
    travelTextMeasureInForce() = measure;
}
