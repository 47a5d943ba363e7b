/*
 * Plain value that carries the road state to and from the cache: ZRRoadConditionAppData::archive()
 * fills it and restore() reads it back, so an added field needs a line in both.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QVariantList>
#include <QVariantMap>

// What the road state keeps in the application cache (under "ZRRoadConditionAppData"): its
// switches, the read-out's queue, and each store's records and request parameters.
class ZRRoadConditionArchive : public GWBusinessDataBase {
    // A gadget has properties yet stays copyable, unlike a QObject, so it can travel in a
    // QVariant.
    Q_GADGET
    Q_PROPERTY(bool needPlayRoadCondition MEMBER needPlayRoadCondition)
    Q_PROPERTY(bool voiceBroadcastEnabled MEMBER voiceBroadcastEnabled)
    Q_PROPERTY(bool customRoadBroadcastEnabled MEMBER customRoadBroadcastEnabled)
    Q_PROPERTY(bool nearbyRoadBroadcastEnabled MEMBER nearbyRoadBroadcastEnabled)
    Q_PROPERTY(QVariantList nearbyRecords MEMBER nearbyRecords)
    Q_PROPERTY(QVariantMap nearbyParams MEMBER nearbyParams)
    Q_PROPERTY(QVariantList collectedRecords MEMBER collectedRecords)
    Q_PROPERTY(QVariantMap collectedParams MEMBER collectedParams)
    Q_PROPERTY(QVariantList allRecords MEMBER allRecords)
    Q_PROPERTY(QVariantMap allParams MEMBER allParams)
    Q_PROPERTY(QVariantList roadConditionsToBePlayed MEMBER roadConditionsToBePlayed)
public:
    // Stored as it was, though restore() sets the live flag to false.
    bool needPlayRoadCondition = false;
    bool voiceBroadcastEnabled = false;
    bool customRoadBroadcastEnabled = false;
    bool nearbyRoadBroadcastEnabled = false;
    QVariantList nearbyRecords;
    // Empty when the store had no parameters; restore() then gives the store null.
    QVariantMap nearbyParams;
    QVariantList collectedRecords;
    QVariantMap collectedParams;
    QVariantList allRecords;
    QVariantMap allParams;
    QVariantList roadConditionsToBePlayed;

    bool operator==(const ZRRoadConditionArchive&) const = default;
};
