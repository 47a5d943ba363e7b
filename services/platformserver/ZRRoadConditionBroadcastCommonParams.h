#pragma once

#include "services/platformserver/ZRAppCommonParams.h"

// The common fields of the road-condition requests: the thirteen signed platform fields and the
// device's current position, in the map kit's datum in which the road servers keep their
// positions (as the nearby requests send it), so that every distance is measured from one point.
class ZRRoadConditionBroadcastCommonParams : public ZRAppCommonParams {
    Q_OBJECT
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
public:
    // The platform fields as of now and the current location's map coordinates ("%f"; 0.000000
    // when no position is known).
    explicit ZRRoadConditionBroadcastCommonParams(const QDateTime& now, QObject* parent = nullptr);

    QString longitude;
    QString latitude;
};
