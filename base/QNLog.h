#pragma once

#include <QString>
#include <QVariant>

// Console descriptions of dictionaries and arrays that show non-ASCII text as it is.
class QNLog {
public:
    // "{\n\tkey = value,\n…}" without the last comma.
    static QString dictionaryDescription(const QVariantMap& dictionary);
    // "[\nvalue,\n…]" without the last comma.
    static QString arrayDescription(const QVariantList& array);

private:
    static QString valueDescription(const QVariant& value);
    static QString withoutLastComma(QString text);
};
