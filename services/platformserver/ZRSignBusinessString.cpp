/*
 * Turns request values into signing text; join() passes each part through text() and tells a
 * missing value from an empty one by whether the QString is null.
 */
#include "services/platformserver/ZRSignBusinessString.h"

#include <QStringList>

QString ZRSignBusinessString::text(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

QString ZRSignBusinessString::join(std::initializer_list<QVariant> parts)
{
    QStringList texts;
    for (const QVariant& part : parts) {
        const QString partText = text(part);
        // Tests isNull(), not isEmpty(): the parts "a", an empty text and an unset value give
        // "a$$(null)".
        texts.append(partText.isNull() ? QStringLiteral("(null)") : partText);
    }
    return texts.join(QLatin1Char('$'));
}
