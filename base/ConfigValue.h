#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Reading configuration values the way the configuration file is read: texts and numbers
// taken as they are, numbers also from text (its leading numeric part).
class ConfigValue {
public:
    // A text value; a number becomes its decimal text; anything else (or absent) is null.
    static QString string(const QVariantMap& dict, const QString& key);
    // The leading integer of a number or text ("8080" and "8080x" give 8080); otherwise 0.
    static int intValue(const QVariant& value);
    // The leading decimal number of a number or text ("2.3.1" gives 2.3); otherwise 0.
    static double doubleValue(const QVariant& value);
    // The leading numeric part of a text, as parsed by doubleValue.
    static QString leadingNumber(const QString& text);
};
