/*
 * Carries three optional texts; without a required list, validation just turns the null ones into
 * empty ones.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the recommended sceneries.
class VRTInterfaceArgumentsRecommendScenery : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    Q_PROPERTY(QString actionId MEMBER actionId)
    Q_PROPERTY(QString pageNum MEMBER pageNum)
    VRT_INTERFACE_ARGUMENTS
public:
    QString typeCode;
    QString actionId;
    // Held as text, so an unset page goes out empty rather than as 0.
    QString pageNum;
    bool operator==(const VRTInterfaceArgumentsRecommendScenery&) const = default;
};
