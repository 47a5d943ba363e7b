#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QLabel;
class QWidget;

// The look the comment and community views share: labels in the system font of a size and a
// colour, hairlines and colours by hexadecimal text.
class QNCommunityStyle {
public:
    static QColor color(const QString& hex);
    static QLabel* label(QWidget* parent, int fontSize, const QString& hexColor);
    // A line of the colour at frame; a line thinner than a pixel is one pixel.
    static QWidget* line(QWidget* parent, const QRectF& frame, const QString& hexColor);
};
