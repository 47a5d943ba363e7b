#pragma once

// The map service on loopback for the coupon shop map pages: the stand-in's street map for
// directions, the web direction service's "direction/v1" answering what a test gives, a shop on
// the streets in BD-09 and the user in GCJ-02, and the hints shown.
#include "features/coupons/QNCouponTransitQuery.h"
#include "platform/Bundle.h"
#include "platform/CoordinateConverter.h"
#include "platform/CredentialStore.h"
#include "platform/MapGeometry.h"
#include "platform/MapManager.h"
#include "platform/MapView.h"
#include "platform/PositionSource.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "services/station/QNCouponShopModel.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MapApiStandIn.h"

#include <QJsonDocument>

namespace coupontest {

// The user's position read from the stand-in's drive log while this lives.
class StandInDrive {
public:
    StandInDrive()
    {
        platform::PositionSource::setNmeaLogPath(
            platform::Bundle::mainBundle().pathForResource(QStringLiteral("location/standin-drive.nmea")));
    }
    ~StandInDrive() { platform::PositionSource::setNmeaLogPath({}); }
    StandInDrive(const StandInDrive&) = delete;
    StandInDrive& operator=(const StandInDrive&) = delete;
};

// The user on the streets (GCJ-02) and shops near and far (BD-09 texts).
inline QGeoCoordinate userOnStreets()
{
    return platform::CoordinateConverter::deviceToShifted(QGeoCoordinate(24.490, 130.084));
}
inline QNCouponShopModel shopAt(double deviceLatitude, double deviceLongitude,
                                const QString& name = QStringLiteral("中山路店"))
{
    const QGeoCoordinate bd =
        platform::CoordinateConverter::deviceToMapKit(QGeoCoordinate(deviceLatitude, deviceLongitude));
    return QNCouponShopModel(QJsonObject{
        {"name", name},
        {"add", QStringLiteral("望潮区中山路 8 号")},
        {"location", QStringLiteral("%1,%2").arg(bd.longitude(), 0, 'f', 6).arg(bd.latitude(), 0, 'f', 6)}});
}

class MapService {
public:
    MapService()
    {
        standin::MapApiStandIn::install(server);
        EXPECT_TRUE(server.listen());
        platform::MapManager::setServiceAddress(QUrl(server.baseUrl().toString() + QStringLiteral("/mapapi")));
        platform::CredentialStore::shared().setSecret(QNCouponTransitQuery::AccessKeySetting,
                                                      QStringLiteral("0123456789abcdef0123456789abcdef"));
        transitAnswer(R"({"status": 2, "message": "参数错误"})");
    }
    ~MapService() { platform::MapManager::setServiceAddress({}); }

    // The web direction service's answer from now on (held back delayMs).
    void transitAnswer(const QByteArray& body, int delayMs = 0)
    {
        server.route(QStringLiteral("/mapapi/direction/v1"), [body, delayMs](const standin::HttpRequest&) {
            standin::HttpResponse response = standin::HttpResponse::json(body);
            response.delayMs = delayMs;
            return response;
        });
    }
    QList<standin::HttpRequest> transitRequests() const
    {
        return server.requestsTo(QStringLiteral("/mapapi/direction/v1"));
    }
    QList<standin::HttpRequest> directionRequests() const
    {
        return server.requestsTo(QStringLiteral("/mapapi/direction"));
    }

    standin::HttpServer server;
};

// Waits until the map shows the point (its animated moves have ended), for a picture.
inline bool waitUntilShown(platform::MapView* map, const QGeoCoordinate& coordinate)
{
    return testsupport::waitUntil(
        [&] { return map->visibleMapRect().contains(platform::MapGeometry::mapPointForCoordinate(coordinate)); });
}

// Waits until the page's view has come all the way in.
inline bool waitUntilIn(platform::ViewController* page)
{
    return testsupport::waitUntil([page] {
        return page->view()->isVisible()
            && page->view()->mapToGlobal(QPoint()).x() == page->view()->window()->mapToGlobal(QPoint()).x();
    });
}

inline QStringList hints(const QWidget* window)
{
    QStringList texts;
    for (const platform::ProgressHUD* hud : window->findChildren<platform::ProgressHUD*>())
        texts << hud->labelText();
    return texts;
}

inline bool waitForHint(const QWidget* window, const QString& text)
{
    return testsupport::waitUntil([&] { return hints(window).contains(text); });
}

// Two routes of two plans: the first plan walks, rides "1路" (a leg with a second alternative,
// "2路") and walks; the second walks only; the second route's plans have no steps.
inline QByteArray twoRoutesOfTwoPlans()
{
    return R"({"status": 0, "message": "ok", "result": {"routes": [
  {"scheme": [
    {"duration": 1800, "distance": 5230, "steps": [
      [{"distance": 300, "duration": 240, "type": 5, "stepInstruction": "步行300米", "vehicle": null,
        "path": "130.1,24.49;130.102,24.492", "stepOriginLocation": {"lat": 24.49, "lng": 130.1},
        "stepDestinationLocation": {"lat": 24.492, "lng": 130.102}}],
      [{"distance": 4630, "duration": 1320, "type": 3, "stepInstruction": "乘坐<font color=\"#313233\">1路</font>",
        "vehicle": {"name": "1路", "stop_num": 12, "start_name": "甲站", "end_name": "乙站"},
        "path": "130.102,24.492;130.11,24.5", "stepOriginLocation": {"lat": 24.492, "lng": 130.102},
        "stepDestinationLocation": {"lat": 24.5, "lng": 130.11}},
       {"distance": 4700, "duration": 1400, "type": 3, "stepInstruction": "乘坐2路",
        "vehicle": {"name": "2路", "stop_num": 10, "start_name": "丙站", "end_name": "乙站"},
        "path": "130.103,24.492;130.11,24.5", "stepOriginLocation": {"lat": 24.492, "lng": 130.103},
        "stepDestinationLocation": {"lat": 24.5, "lng": 130.11}}],
      [{"distance": 300, "duration": 240, "type": 5, "stepInstruction": "步行300米", "vehicle": null,
        "path": "130.11,24.5;130.112,24.502", "stepOriginLocation": {"lat": 24.5, "lng": 130.11},
        "stepDestinationLocation": {"lat": 24.502, "lng": 130.112}}]]},
    {"duration": 900, "distance": 1100, "steps": [
      [{"distance": 1100, "duration": 900, "type": 5, "stepInstruction": "步行1100米", "vehicle": null,
        "path": "130.1,24.49;130.11,24.49", "stepOriginLocation": {"lat": 24.49, "lng": 130.1},
        "stepDestinationLocation": {"lat": 24.49, "lng": 130.11}}]]}]},
  {"scheme": [{"duration": 2400, "distance": 6000, "steps": []}, {"duration": 3000, "distance": 7000, "steps": []}]}
]}})";
}

// A plan of that answer.
inline QJsonObject samplePlan(int route, int index)
{
    return QJsonDocument::fromJson(twoRoutesOfTwoPlans())
        .object()
        .value(QLatin1String("result"))
        .toObject()
        .value(QLatin1String("routes"))
        .toArray()
        .at(route)
        .toObject()
        .value(QLatin1String("scheme"))
        .toArray()
        .at(index)
        .toObject();
}

} // namespace coupontest
