/*
 * Names the application on D-Bus: the display name when there is one, else the application name.
 */
#include "platform/MprisRootAdaptor.h"

#include <QGuiApplication>

namespace platform {

MprisRootAdaptor::MprisRootAdaptor(QObject* parent)
    : QDBusAbstractAdaptor(parent)
{
}

QString MprisRootAdaptor::identity() const
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

} // namespace platform
