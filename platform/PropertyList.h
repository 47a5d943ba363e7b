#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

// XML property lists. Values map to QVariantMap (dict), QVariantList (array), QString,
// qint64 (integer), double (real), bool, QByteArray (data) and QDateTime (date, UTC).
class PropertyList {
public:
    // A malformed document gives nullopt and fills error (when given); never throws.
    static std::optional<QVariant> fromXml(const QByteArray& xml, Error* error = nullptr);
    static std::optional<QVariant> readFile(const QString& path, Error* error = nullptr);

    static QByteArray toXml(const QVariant& value);
    // Writes atomically: the old file stays until the new one is complete.
    static bool writeFile(const QString& path, const QVariant& value, Error* error = nullptr);

    static inline const QString ErrorDomain = QStringLiteral("PropertyListErrorDomain");
};

} // namespace platform
