/*
 * Holds the phone number, password and API version of a login, all three required, and declares
 * how their names map to JSON.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a user login.
class VRTInterfaceArgumentsUserLogin : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString telephoneNum MEMBER telephoneNum)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString apiVersion MEMBER apiVersion)
    VRT_INTERFACE_ARGUMENTS
public:
    QString telephoneNum;
    QString password;
    QString apiVersion;

    // telephoneNum becomes mobile here, unlike in the other argument classes that keep the name.
    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsUserLogin&) const = default;
};
