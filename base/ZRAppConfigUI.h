#pragma once

#include <QColor>
#include <QVariantMap>

// Interface settings of the configuration.
class ZRAppConfigUI {
public:
    QColor globalTintColor() const { return m_globalTintColor; }
    void setGlobalTintColor(const QColor& color) { m_globalTintColor = color; }

    // From the "UI" dictionary: "globalTintColor" with "red", "green", "blue" (0 to 255) and
    // "alpha" (0 to 1), each a number or text; an absent one counts as 0.
    void loadFromDictionary(const QVariantMap& ui);

private:
    QColor m_globalTintColor = QColor::fromRgbF(0, 0, 0, 0);
};
