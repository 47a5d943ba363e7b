/*
 * Carries a pair of coordinates for the base class to check and list as query fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a position.
class VRTInterfaceArgumentsPosition : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString longitude MEMBER longitude)
    VRT_INTERFACE_ARGUMENTS
public:
    // Held as text, so the digits go out exactly as the caller wrote them.
    QString latitude;
    QString longitude;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsPosition&) const = default;
};
