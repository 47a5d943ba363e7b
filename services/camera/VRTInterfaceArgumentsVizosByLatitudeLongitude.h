/*
 * Carries a camera type code and a position for a search, with the coordinates as text and not as
 * numbers.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the cameras near a position.
class VRTInterfaceArgumentsVizosByLatitudeLongitude : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString longitude MEMBER longitude)
    VRT_INTERFACE_ARGUMENTS
public:
    QString typeCode;
    // Being text, an absent coordinate can be told from a coordinate of 0.
    QString latitude;
    QString longitude;

    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsVizosByLatitudeLongitude&) const = default;
};
