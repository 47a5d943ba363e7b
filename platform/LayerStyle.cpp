/*
 * Builds one style sheet rule for the selector from the parts of the look that are set.
 */
#include "platform/LayerStyle.h"

namespace platform {

QString LayerStyle::styleSheet(const QString& selector) const
{
    QStringList rules;
    // HexArgb keeps the alpha, so translucent colours stay translucent.
    if (backgroundColor.isValid())
        rules << QStringLiteral("background-color: %1;").arg(backgroundColor.name(QColor::HexArgb));
    if (textColor.isValid())
        rules << QStringLiteral("color: %1;").arg(textColor.name(QColor::HexArgb));
    // The border is always written, as none if need be, so that the widget's own frame does not
    // show. Widths below 1 become 1px.
    if (!bordered || borderWidth <= 0 || !borderColor.isValid())
        rules << QStringLiteral("border: none;");
    else
        rules << QStringLiteral("border: %1px solid %2;")
                     .arg(std::max(1.0, borderWidth))
                     .arg(borderColor.name(QColor::HexArgb));
    if (cornerRadius > 0)
        rules << QStringLiteral("border-radius: %1px;").arg(cornerRadius);
    return QStringLiteral("%1 { %2 }").arg(selector, rules.join(QLatin1Char(' ')));
}

} // namespace platform
