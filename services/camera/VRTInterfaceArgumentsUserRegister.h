/*
 * Carries the fields of a registration as named properties, of which the phone number, password,
 * API version and code are required.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a user registration.
class VRTInterfaceArgumentsUserRegister : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString telephoneNum MEMBER telephoneNum)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString apiVersion MEMBER apiVersion)
    Q_PROPERTY(QString telephonCode MEMBER telephonCode)
    Q_PROPERTY(QString name MEMBER name)
    VRT_INTERFACE_ARGUMENTS
public:
    QString telephoneNum;
    QString password;
    // Not on the required list, so it can stay empty without a message of its own.
    QString cityCode;
    QString apiVersion;
    QString telephonCode;
    // Optional in the same way as cityCode.
    QString name;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsUserRegister&) const = default;
};
