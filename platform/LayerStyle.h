#pragma once

#include <QColor>
#include <QString>

namespace platform {

// The phone's layer look of a view (corner radius, border, background colour and text
// colour), expressed as a Qt style sheet for one widget class. Invalid colours and zero
// sizes leave that part out.
struct LayerStyle {
    double cornerRadius = 0;
    double borderWidth = 0;
    QColor borderColor;
    QColor backgroundColor;
    QColor textColor;
    bool bordered = true; // false: no frame at all (border style none)

    bool operator==(const LayerStyle&) const = default;
    QString styleSheet(const QString& selector) const;
};

} // namespace platform
