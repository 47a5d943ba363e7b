/*
 * Turns a parameter gadget into form fields and form fields into a request body. fields() walks
 * the Qt properties and drops unset ones; encode() then flattens maps and lists into bracketed
 * keys through appendPairs and joins the percent-encoded pairs with "&".
 */
#include "services/station/QNKeyValueForm.h"

#include <QByteArrayList>
#include <QMetaProperty>
#include <QStringList>

namespace {

// Calls itself for nested values, extending the key at each level; an empty map or list adds no
// pair.
void appendPairs(QByteArrayList& pairs, const QString& key, const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // A map {b: 1} under key a becomes a[b], written "a%5Bb%5D=1" once encoded.
        for (auto it = map.begin(); it != map.end(); ++it)
            appendPairs(pairs, key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        // Each element repeats the same key: x and y under a give "a%5B%5D=x&a%5B%5D=y".
        for (const QVariant& element : value.toList())
            appendPairs(pairs, key + QStringLiteral("[]"), element);
        return;
    case QMetaType::QByteArray: // data as its own bytes
        pairs.append(key.toUtf8().toPercentEncoding() + '=' + value.toByteArray().toPercentEncoding());
        return;
    // The key is escaped as a whole, brackets included, and a blank becomes "%20". An invalid
    // value still yields "key=".
    default: pairs.append(key.toUtf8().toPercentEncoding() + '=' + value.toString().toUtf8().toPercentEncoding());
    }
}

} // namespace

// The gadget must be an object of the type that metaObject describes, since it is read through an
// untyped pointer.
QVariantMap QNKeyValueForm::fields(const void* gadget, const QMetaObject* metaObject)
{
    QVariantMap fields;
    // Starts at 0 rather than at the property offset, so inherited properties are included.
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        const QString name = QString::fromLatin1(property.name());
        const QVariant value = property.readOnGadget(gadget);
        // Switches on the declared type, because a QVariant property reads as the type it holds: a
        // number in it would otherwise look like a plain integer.
        switch (property.metaType().id()) {
        case QMetaType::QString:
            // Null means unset and is left out; an empty but non-null text is kept.
            if (!value.toString().isNull())
                fields.insert(name, value);
            break;
        case QMetaType::Int:
        // Integers have no unset state, so 0 is included as "0".
        case QMetaType::LongLong: fields.insert(name, QString::number(value.toLongLong())); break;
        case QMetaType::Bool: fields.insert(name, value.toBool() ? QStringLiteral("1") : QStringLiteral("0")); break;
        case QMetaType::QVariant: // a number object, read unwrapped
            if (value.isValid() && !value.isNull())
                fields.insert(name, value.toString());
            break;
        case QMetaType::QStringList:
            if (!value.toStringList().isEmpty())
                fields.insert(name, value);
            break;
        default:
            // Rebuilt as a QVariantList so that appendPairs treats it as a list and its elements
            // as raw bytes. Property types without a case here yield no field.
            if (property.metaType() == QMetaType::fromType<QList<QByteArray>>()) {
                const auto list = value.value<QList<QByteArray>>();
                if (!list.isEmpty()) {
                    QVariantList elements;
                    for (const QByteArray& data : list)
                        elements.append(data);
                    fields.insert(name, elements);
                }
            }
            break;
        }
    }
    return fields;
}

QByteArray QNKeyValueForm::encode(const QVariantMap& fields)
{
    QByteArrayList pairs;
    // QVariantMap iterates in key order, so equal fields give equal bytes. No fields give an empty
    // array, which getWithUrl tests for.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        appendPairs(pairs, it.key(), it.value());
    return pairs.join('&');
}
