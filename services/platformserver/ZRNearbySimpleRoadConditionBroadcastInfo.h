/*
 * Holds a nearby report in brief, as a plain value that does not derive from the full report.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// The short form of a nearby road condition: identifier, status and position.
class ZRNearbySimpleRoadConditionBroadcastInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant identifier MEMBER identifier)
    Q_PROPERTY(QVariant status MEMBER status)
    Q_PROPERTY(QString statusDescription MEMBER statusDescription)
    Q_PROPERTY(QString longtitude MEMBER longtitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
public:
    QVariant identifier;
    QVariant status;
    QString statusDescription;
    QString longtitude;
    QString latitude;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    // Compares every member, so two records with the same identifier but a different status are
    // unequal.
    bool operator==(const ZRNearbySimpleRoadConditionBroadcastInfo&) const = default;
};
