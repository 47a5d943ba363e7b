#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// How the travel layouts measure their texts. The default lays the text out with Qt's text
// layout as the travel labels draw it (wrapping at word boundaries, or anywhere when a word is
// too long); tests put a measure of fixed sizes in its place.
class QNTravelTextMeasure {
public:
    virtual ~QNTravelTextMeasure() = default;

    // The one-line size of the text in the font.
    virtual QSizeF lineSize(const QString& text, const QFont& font) const;
    // The size a label needs for the text wrapped at width with lineSpacing between the lines and
    // at most maximumLines lines (0: no limit): its widest line by the lines' heights.
    virtual QSizeF fitSize(const QString& text, const QFont& font, double lineSpacing, int maximumLines,
                           double width) const;

    // The measure in force; setCurrent(nullptr) brings the default back.
    static const QNTravelTextMeasure& current();
    static void setCurrent(const QNTravelTextMeasure* measure);
};
