/*
 * Reads chosen keys once into a hash, then answers lookups from it.
 */
#include "services/station/QNTextFields.h"

QNTextFields::QNTextFields(const QJsonObject& json, std::initializer_list<QLatin1String> keys)
{
    for (const QLatin1String key : keys)
        m_fields.insert(key, QNJsonText::read(json, key));
}

QString QNTextFields::text(QLatin1String key, const QString& substitute) const
{
    // A key never read gives a default value, which counts as absent.
    const QNJsonText value = m_fields.value(key);
    return value.hasValue() ? value.text() : substitute;
}
