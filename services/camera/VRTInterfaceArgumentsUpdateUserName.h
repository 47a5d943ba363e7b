/*
 * Carries the phone number and the new name of a user as named properties; both are on the
 * required list.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a user name change.
class VRTInterfaceArgumentsUpdateUserName : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString telephoneNum MEMBER telephoneNum)
    Q_PROPERTY(QString theNewName MEMBER theNewName)
    VRT_INTERFACE_ARGUMENTS
public:
    QString telephoneNum;
    QString theNewName;

    // Only theNewName has an entry; telephoneNum has none.
    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsUpdateUserName&) const = default;
};
