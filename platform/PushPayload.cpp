/*
 * Turns the JSON text of a push message into values plus the order of its top-level keys.
 * QJsonDocument supplies the values and decides whether the text is valid; a second pass over the
 * raw bytes recovers only the order. alertText() then reads from the stored values.
 */
#include "platform/PushPayload.h"

#include <QJsonArray>
#include <QJsonParseError>

namespace platform {

namespace {

// Top-level keys of a JSON object text in their written order (QJsonObject sorts them).
QStringList topLevelKeys(const QByteArray& json)
{
    // Does no checking of its own: fromJson() calls it only after the parser has accepted the same
    // bytes as an object.
    QStringList keys;
    int depth = 0;
    bool inString = false;
    // True while the next string at depth 1 is a key. In {"b":"x","a":["y"]} it is set by the
    // brace and the comma, so b and a are taken, while x and y are not.
    bool expectKey = false;
    QByteArray current;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (inString) {
            if (c == '\\' && i + 1 < json.size()) {
                // Both characters are taken together, so an escaped quote does not end the string.
                current.append(c).append(json.at(++i));
                continue;
            }
            if (c == '"') {
                inString = false;
                if (depth == 1 && expectKey) {
                    const QJsonDocument doc = QJsonDocument::fromJson("[\"" + current + "\"]");
                    keys.append(doc.array().at(0).toString());
                    expectKey = false;
                }
                continue;
            }
            current.append(c);
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            current.clear();
            break;
        case '{':
        case '[':
            ++depth;
            if (depth == 1 && c == '{')
                expectKey = true;
            break;
        case '}':
        case ']': --depth; break;
        case ',':
            if (depth == 1)
                expectKey = true;
            break;
        default: break;
        }
    }
    return keys;
}

} // namespace

PushPayload PushPayload::fromJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    PushPayload payload;
    payload.values = doc.object().toVariantMap();
    for (const QString& key : topLevelKeys(json)) {
        // A key written twice is listed once, at its first place.
        if (payload.values.contains(key) && !payload.keyOrder.contains(key))
            payload.keyOrder.append(key);
    }
    return payload;
}

QString PushPayload::alertText() const
{
    // A missing or differently typed "aps" converts to an empty map, so the lookup needs no checks
    // in between.
    const QVariant alert = values.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert"));
    if (alert.typeId() == QMetaType::QString)
        return alert.toString();
    if (alert.typeId() == QMetaType::QVariantMap) {
        const QVariant body = alert.toMap().value(QStringLiteral("body"));
        if (body.typeId() == QMetaType::QString)
            return body.toString();
    }
    return {};
}

} // namespace platform
