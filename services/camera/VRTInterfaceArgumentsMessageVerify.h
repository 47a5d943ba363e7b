/*
 * Carries one phone number, which the base class checks and lists as a query field.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a verification message to a mobile.
class VRTInterfaceArgumentsMessageVerify : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString telephoneNum MEMBER telephoneNum)
    VRT_INTERFACE_ARGUMENTS
public:
    // A text rather than a number, so leading zeros or a plus sign survive.
    QString telephoneNum;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsMessageVerify&) const = default;
};
