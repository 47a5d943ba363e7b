/*
 * Holds the phone number and the old and new passwords as properties that can be read by name,
 * with the key map and required list that describe them.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a password change.
class VRTInterfaceArgumentsUpdatePassword : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString telephoneNum MEMBER telephoneNum)
    Q_PROPERTY(QString oldPassword MEMBER oldPassword)
    Q_PROPERTY(QString theNewPassword MEMBER theNewPassword)
    VRT_INTERFACE_ARGUMENTS
public:
    QString telephoneNum;
    QString oldPassword;
    QString theNewPassword;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    // Compares the base part too, then the fields.
    bool operator==(const VRTInterfaceArgumentsUpdatePassword&) const = default;
};
