/*
 * Carries one optional typeCode; with no required list of its own, the record passes the base's
 * validate even when unset.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the hot cities.
class VRTInterfaceArgumentsHotCityInfoList : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    VRT_INTERFACE_ARGUMENTS
public:
    QString typeCode;
    bool operator==(const VRTInterfaceArgumentsHotCityInfoList&) const = default;
};
