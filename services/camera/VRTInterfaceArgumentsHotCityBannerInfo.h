/*
 * Carries a city and a type code for the base class to validate and list as query fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the best sceneries of a city.
class VRTInterfaceArgumentsHotCityBannerInfo : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    VRT_INTERFACE_ARGUMENTS
public:
    QString cityCode;
    // Optional: when unset, validation gives it an empty text and the field is still listed.
    QString typeCode;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsHotCityBannerInfo&) const = default;
};
