#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariantMap>

namespace platform {

// A push message: its values and its top-level keys in the order the sender wrote them.
struct PushPayload {
    QVariantMap values;
    QStringList keyOrder;

    // Reads a JSON object keeping the order of its top-level keys; nullopt-like empty payload
    // (no keys) for anything that is not a JSON object.
    static PushPayload fromJson(const QByteArray& json);

    // The alert text inside "aps": the "alert" text, or the "body" text of an alert given as a
    // dictionary; a null text when there is none.
    QString alertText() const;
};

} // namespace platform
