/*
 * Turns the tint entry of the settings into one colour, replacing the previous one whole.
 */
#include "base/ZRAppConfigUI.h"

#include "base/ConfigValue.h"

#include <algorithm>

void ZRAppConfigUI::loadFromDictionary(const QVariantMap& ui)
{
    const QVariantMap tint = ui.value(QStringLiteral("globalTintColor")).toMap();
    auto component = [&](const char* key, double scale) {
        // The clamp keeps each part within what fromRgbF accepts: 300 / 255 ends as 1.0.
        return std::clamp(ConfigValue::doubleValue(tint.value(QLatin1String(key))) / scale, 0.0, 1.0);
    };
    m_globalTintColor = QColor::fromRgbF(component("red", 255.0), component("green", 255.0), component("blue", 255.0),
                                         component("alpha", 1.0));
}
