/*
 * Carries a type code, which must be set, and a star rank with a default, for the base class to
 * validate and list as query fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the sceneries of a star rank.
class VRTInterfaceArgumentsStarRankScenes : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    Q_PROPERTY(int starRankType MEMBER starRankType)
    VRT_INTERFACE_ARGUMENTS
public:
    QString typeCode;
    // Left alone, it still goes out, as starRank 0.
    int starRankType = 0;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsStarRankScenes&) const = default;
};
