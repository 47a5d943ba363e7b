#pragma once

#include "services/platformserver/ZRAppCommonParams.h"

// The common fields of the road-condition requests: the thirteen signed platform fields and the
// device's current position.
class ZRRoadConditionBroadcastCommonParams : public ZRAppCommonParams {
    Q_OBJECT
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
public:
    // The platform fields as of now and the current location's coordinates ("%f"; 0.000000
    // when no position is known).
    explicit ZRRoadConditionBroadcastCommonParams(const QDateTime& now, QObject* parent = nullptr);

    QString longitude;
    QString latitude;
};
