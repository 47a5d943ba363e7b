/*
 * Carries a city and three optional texts for a camera list; the base class validates them and
 * lists them as query fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the camera list of a city.
class VRTInterfaceArgumentsPanvizorList : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString districtCode MEMBER districtCode)
    Q_PROPERTY(QString keywords MEMBER keywords)
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    VRT_INTERFACE_ARGUMENTS
public:
    QString cityCode;
    QString districtCode;
    // Sent as puName, which is also the VRTPanvizor member that a map pin shows as its title.
    QString keywords;
    QString typeCode;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsPanvizorList&) const = default;
};
