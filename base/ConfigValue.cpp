/*
 * Reads loosely typed configuration values. Conversion to a number goes through doubleValue(),
 * which hands texts to leadingNumber(), and intValue() narrows that result to the int range.
 */
#include "base/ConfigValue.h"

QString ConfigValue::string(const QVariantMap& dict, const QString& key)
{
    const QVariant v = dict.value(key);
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    // A flag becomes "true" or "false".
    case QMetaType::Bool: return v.toString();
    default: return {};
    }
}

// Takes an optional sign, digits and one point, then stops: " -2.3.1" gives "-2.3", "1e3" gives
// "1", and "-" gives a null string.
QString ConfigValue::leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false;
    bool digits = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    return digits ? t.left(i) : QString();
}

double ConfigValue::doubleValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool: return value.toDouble();
    case QMetaType::QString: return leadingNumber(value.toString()).toDouble();
    default: return 0;
    }
}

int ConfigValue::intValue(const QVariant& value)
{
    const double d = doubleValue(value);
    // Clamped before the cast, which is undefined outside the int range: "3000000000" gives
    // 2147483647. Fractions are cut towards zero.
    if (d >= 2147483647.0)
        return 2147483647;
    if (d <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(d);
}
