/*
 * Puts the shared singletons the road pages read into a known state and builds the data the tests
 * feed them. A test starts from resetRoadState, then adds a user with logIn, a position with fixAt
 * and rows with report. The login is not undone by resetRoadState.
 */
#pragma once

// What the road page tests share: the road state emptied and switched off, reports made in
// code, a logged-in user of the stand-in, and the device fix of the application state.
#include "app/ZRRoadConditionAppData.h"
#include "platform/AlertView.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"
#include "tools/standin/HttpServer.h"

#include <QApplication>
#include <QGeoPositionInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace roadtest {

inline const QString RoadPathPrefix = QStringLiteral("/civra-api-client-other/civra/service/lbs/road/");
inline const QString NearPath = RoadPathPrefix + QStringLiteral("getNearRoadList");
inline const QString CollectionPath = RoadPathPrefix + QStringLiteral("getCollectionList");
inline const QString CollectPath = RoadPathPrefix + QStringLiteral("collect");
inline const QString RoadListPath = RoadPathPrefix + QStringLiteral("getRoadList");

// A body that is no JSON object gives an empty object, so looked-up keys read as undefined instead
// of failing.
inline QJsonObject bodyOf(const standin::HttpRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The alert on screen now, or nullptr.
inline platform::AlertView* shownAlert()
{
    // allWidgets also lists hidden widgets, hence the isShown check.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* alert = qobject_cast<platform::AlertView*>(widget); alert && alert->isShown())
            return alert;
    }
    return nullptr;
}

inline void resetRoadState()
{
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    state.setVoiceBroadcastEnabled(false);
    state.setNeedPlayRoadCondition(false);
    state.stopRoadConditionVoice();
    // The stores live in the shared instance and would carry rows from one test to the next.
    for (ZRInterfaceDataStore* store : QList<ZRInterfaceDataStore*>{
             state.nearbyRoadConditionStore(), state.userCollectionRoadConditionStore(), state.allRoadConditionStore()})
        store->dataStoreRemoveData(store->interfaceResultData());
    ZRAppData::shareInstance().setCurrentLocation(QGeoPositionInfo());
}

// Record is any report type with these fields. An odd id gets source "0", an even one "1":
// report(3) is "road 3" with source "0".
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
    // No timestamp is set, so isValid() of this fix stays false; only its coordinate is valid.
    QGeoPositionInfo fix;
    fix.setCoordinate(QGeoCoordinate(latitude, longitude));
    ZRAppData::shareInstance().setCurrentLocation(fix);
}

} // namespace roadtest
