#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {

// A named notification with the object that posted it (or any value) and user info.
struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;

    // The object as a QObject, when it holds one.
    QObject* sender() const { return object.value<QObject*>(); }
};

} // namespace platform
