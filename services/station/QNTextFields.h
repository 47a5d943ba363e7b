#pragma once

#include "services/station/QNJsonText.h"

#include <QHash>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>
#include <initializer_list>

// The text fields of a station record that reads every value as text: each named key of the
// answer kept as it came (absent, null or a value; numbers become their decimal text), read
// back with a substitute for absent and null values and replaced by copies of texts.
class QNTextFields {
public:
    QNTextFields() = default;
    QNTextFields(const QJsonObject& json, std::initializer_list<QLatin1String> keys);

    // The value; the substitute when the key was absent or null.
    QString text(QLatin1String key, const QString& substitute = QLatin1String("")) const;
    // The field as it came (absent when never read or set).
    QNJsonText field(QLatin1String key) const { return m_fields.value(key); }
    void setText(QLatin1String key, const QString& text) { m_fields.insert(key, QNJsonText(text)); }

    bool operator==(const QNTextFields&) const = default;

private:
    QHash<QString, QNJsonText> m_fields;
};
