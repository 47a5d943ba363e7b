/*
 * Carries a city with an optional county and type code, which the base class validates and lists
 * as query fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the sceneries of a city with their cameras.
class VRTInterfaceArgumentsPanvizorClassification : public VRTInterfaceArgumentsBase {
    // The base walks properties by index, so the order of these lines is the order of the fields:
    // cityId, countyId, typeCode.
    Q_GADGET
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString countyCode MEMBER countyCode)
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    VRT_INTERFACE_ARGUMENTS
public:
    QString cityCode;
    QString countyCode;
    QString typeCode;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsPanvizorClassification&) const = default;
};
