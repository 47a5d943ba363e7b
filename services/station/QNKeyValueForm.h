#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QVariantMap>

// The key-value form of the station's parameter records and its form-URL-encoded body.
class QNKeyValueForm {
public:
    // Every property of the gadget (its class and its ancestors) that has a value, under its
    // own name: texts, number objects and lists only when set (an empty list is not set),
    // integers and Booleans always, as decimal text.
    static QVariantMap fields(const void* gadget, const QMetaObject* metaObject);

    // "key=value" pairs joined by "&", keys in ascending order; a nested map gives "key[sub]",
    // a list "key[]" once per element. Keys and values are percent-escaped in UTF-8 (all but
    // letters, digits and "-._~"), so no value can add a field.
    static QByteArray encode(const QVariantMap& fields);
};
