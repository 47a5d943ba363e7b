#pragma once

// What the road page tests share: the road state emptied and switched off, reports made in
// code, a logged-in user of the stand-in, and the device fix of the application state.
#include "app/ZRRoadConditionAppData.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"

#include <QGeoPositionInfo>

namespace roadtest {

inline void resetRoadState()
{
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    state.setVoiceBroadcastEnabled(false);
    state.setNeedPlayRoadCondition(false);
    state.stopRoadConditionVoice();
    for (ZRInterfaceDataStore* store : QList<ZRInterfaceDataStore*>{state.nearbyRoadConditionStore(),
                                                                     state.userCollectionRoadConditionStore(),
                                                                     state.allRoadConditionStore()})
        store->dataStoreRemoveData(store->interfaceResultData());
    ZRAppData::shareInstance().setCurrentLocation(QGeoPositionInfo());
}

template <typename Record>
QVariant report(int id, int status = 1, const QString& distance = {}, int minutes = 5, bool collected = false)
{
    Record record;
    record.identifier = id;
    record.title = QStringLiteral("road %1").arg(id);
    record.detail = QStringLiteral("detail %1").arg(id);
    record.status = status;
    record.distance = distance;
    record.intervalTime = minutes;
    record.isCollected = collected ? 1 : 0;
    record.source = id % 2 ? QStringLiteral("0") : QStringLiteral("1");
    return QVariant::fromValue(record);
}

inline void logIn()
{
    ZRAppData& data = ZRAppData::shareInstance();
    ZRUserInfo user;
    user.mobile = QStringLiteral("13900000001");
    user.userId = 77;
    data.setUserInfo(user);
    data.isLogin = true;
}

// The device fix at a point of the stand-in's street map (device datum).
inline void fixAt(double latitude, double longitude)
{
    QGeoPositionInfo fix;
    fix.setCoordinate(QGeoCoordinate(latitude, longitude));
    ZRAppData::shareInstance().setCurrentLocation(fix);
}

} // namespace roadtest
