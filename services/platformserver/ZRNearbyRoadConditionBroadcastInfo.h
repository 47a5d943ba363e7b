#pragma once

#include "services/platformserver/ZRRoadConditionBroadcastInfo.h"

#include <QString>

// A road-condition report near the user, with the distance in metres as sent.
class ZRNearbyRoadConditionBroadcastInfo : public ZRRoadConditionBroadcastInfo {
    Q_GADGET
    Q_PROPERTY(QString distanceInMeter MEMBER distanceInMeter)
public:
    QString distanceInMeter;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    // Equal by identifier, as every report (the type is compared by QVariant).
    bool operator==(const ZRNearbyRoadConditionBroadcastInfo& other) const
    {
        return isEqualToRoadConditionBroadcastInfo(other);
    }
};
