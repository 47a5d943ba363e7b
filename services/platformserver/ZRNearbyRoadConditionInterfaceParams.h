/*
 * Carries a position and the limits of a search around it, with each field held as text. validate
 * judges the coordinates and takes an error to report through, and the same two texts make up the
 * business string, so the position must be final before the record is signed.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The road conditions near a position; needs both coordinates.
class ZRNearbyRoadConditionInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString userID MEMBER userID)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(QString default_minutes MEMBER default_minutes)
    Q_PROPERTY(QString showCount MEMBER showCount)
public:
    explicit ZRNearbyRoadConditionInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString userID;
    // Being text, it is signed as written: "116.4" and "116.40" name the same place but give
    // different business strings.
    QString longitude;
    QString latitude;
    QString distance;
    QString default_minutes;
    QString showCount;

    platform::KeyMap jsonKeyMap() const override;
    bool validate(platform::Error* error) const override;
    QString businessStringForInterfaceSign() const override;
};
