#pragma once

// What the camera page tests share: the camera stand-in on loopback with the shared camera
// engine on it, a collected-cameras file that starts empty, a current location, a geocoder that
// answers from memory, the analytics service running, and counts of the camera answers that
// reached the engine.
#include "features/cameras/VRTRoadCollectListFile.h"
#include "platform/AnalyticsService.h"
#include "platform/ReverseGeocoder.h"
#include "services/camera/LumoraSceneNetworkEngine.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/TakenAnswers.h"
#include "tools/standin/CameraApiStandIn.h"

#include <QFile>
#include <QGeoPositionInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

namespace cameratest {

// Where the tests stand: near the sample cameras.
inline const QGeoCoordinate Here(24.49, 130.084);

inline void setCurrentLocation(const QGeoCoordinate& coordinate)
{
    ZRAppData::shareInstance().setCurrentLocation(
        coordinate.isValid() ? QGeoPositionInfo(coordinate, QDateTime::currentDateTime()) : QGeoPositionInfo());
}

// A geocoder answering from memory on the next turn of the loop.
class PlaceGeocoder : public platform::ReverseGeocoder {
public:
    bool reverseGeocode(const QGeoCoordinate& coordinate, platform::CoordinateConverter::Datum, const QObject* context,
                        Completion completion) override
    {
        if (!coordinate.isValid())
            return false;
        ++requests;
        platform::ReverseGeocodeResult place;
        place.addressDetail = {QStringLiteral("澄州省"), QStringLiteral("栖川市"), QStringLiteral("望潮区"),
                               QStringLiteral("栖湖南路"), QStringLiteral("88号")};
        place.postalCode = QStringLiteral("990201");
        place.location = coordinate;
        const platform::MapSearchErrorCode code =
            found ? platform::MapSearchErrorCode::NoError : platform::MapSearchErrorCode::ResultNotFound;
        QTimer::singleShot(0, context, [completion, place, code] { completion(place, code); });
        return true;
    }
    bool found = true;
    int requests = 0;
};

// Counts the answers of the shared camera engine's current server once their handlers have run.
struct AnswerCounter : testsupport::TakenAnswers {
    AnswerCounter()
        : TakenAnswers(QStringLiteral("vizoapi/router/rest"), [](const QNetworkReply* reply) {
            return reply->url().port() == LumoraSceneNetworkEngine::shareInstance().portNumber();
        })
    {
    }
};

// The camera stand-in with the shared engine on it, an empty collected list and a location.
class CameraStandIn {
public:
    CameraStandIn()
    {
        api = standin::CameraApiStandIn::install(server);
        EXPECT_TRUE(server.listen());
        LumoraSceneNetworkEngine& engine = LumoraSceneNetworkEngine::shareInstance();
        engine.setHostName(server.host());
        engine.setPortNumber(server.port());
        const auto keys = standin::CameraApiStandIn::sampleKeys();
        engine.setAppKey(keys.begin().key());
        engine.setAppSecret(keys.begin().value());
        QFile::remove(VRTRoadCollectListFile::accessCollectRoadInfoFilePath());
        setCurrentLocation(Here);
        platform::ReverseGeocoder::setShared(geocoder);
        if (!platform::AnalyticsService::shared().isStarted())
            platform::AnalyticsService::shared().startWithAppKey(QStringLiteral("test-analytics-key"),
                                                                 platform::AnalyticsService::RealTime);
    }
    ~CameraStandIn()
    {
        platform::ReverseGeocoder::setShared(nullptr);
        setCurrentLocation(QGeoCoordinate());
        QFile::remove(VRTRoadCollectListFile::accessCollectRoadInfoFilePath());
    }

    // The requests of one service method, in order.
    QList<standin::HttpRequest> calls(const QString& method) const
    {
        QList<standin::HttpRequest> found;
        for (const standin::HttpRequest& request : server.requests()) {
            if (request.query.queryItemValue(QStringLiteral("method"), QUrl::FullyDecoded) == method)
                found.append(request);
        }
        return found;
    }
    // Answers a method with these cameras (and refuses it when refuse is set).
    void answerCameras(const QString& method, const QJsonArray& cameras, const QString& key = QStringLiteral("vizos"))
    {
        api->method(method, [cameras, key](const standin::CameraApiStandIn::Call&) {
            const QJsonObject answer{{"returnCode", 1}, {"msg", "成功"}, {key, cameras}};
            return standin::HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        });
    }
    void refuse(const QString& method)
    {
        api->method(method, [](const standin::CameraApiStandIn::Call&) {
            return standin::CameraApiStandIn::refused(QStringLiteral("服务异常"));
        });
    }
    // Play answers by vizoId: the address to play and how long the answer takes.
    void answerPlays(const QHash<QString, QPair<QString, int>>& byId)
    {
        api->method(QStringLiteral("vizo/play"), [byId](const standin::CameraApiStandIn::Call& call) {
            const auto [address, delayMs] = byId.value(call.field(QStringLiteral("vizoId")));
            const QJsonObject camera{{"vizoId", call.field(QStringLiteral("vizoId")).toInt()}, {"rtspAddr", address}};
            standin::HttpResponse response = standin::HttpResponse::json(
                QJsonDocument(QJsonObject{{"returnCode", 1}, {"vizo", camera}}).toJson(QJsonDocument::Compact));
            response.delayMs = delayMs;
            return response;
        });
    }

    standin::HttpServer server;
    standin::CameraApiStandIn* api = nullptr;
    std::shared_ptr<PlaceGeocoder> geocoder = std::make_shared<PlaceGeocoder>();
};

// A camera record at a distance and bearing from Here (no coordinates when metres < 0).
inline QJsonObject cameraAt(int vizoId, const QString& name, double metres, int visits = 0)
{
    QJsonObject camera{{"vizoId", vizoId}, {"puName", name}, {"visittimes", visits}};
    if (metres >= 0) {
        const QGeoCoordinate place = Here.atDistanceAndAzimuth(metres, 90);
        camera.insert(QStringLiteral("latitude"), QString::number(place.latitude(), 'f', 9));
        camera.insert(QStringLiteral("longitude"), QString::number(place.longitude(), 'f', 9));
    }
    return camera;
}

} // namespace cameratest
