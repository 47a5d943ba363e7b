#pragma once

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <functional>

namespace platform {

// Turns one JSON value into a record property's value and back. An empty direction falls back
// to the mapper's own conversion.
struct ValueTransformer {
    std::function<QVariant(const QJsonValue&)> fromJson;
    std::function<QJsonValue(const QVariant&)> toJson;

    // The same function in both directions (for text-to-text transformers).
    static ValueTransformer reversible(const std::function<QString(const QString&)>& fn);
};

// property name -> key (JSON key, or archive key; an empty archive key means "not archived")
using KeyMap = QHash<QString, QString>;
// property name -> transformer
using TransformerMap = QHash<QString, ValueTransformer>;

} // namespace platform
