#pragma once

#include "services/camera/LumoraSceneNetworkEngine.h"
#include "tests/support/RtspHelperServer.h"
#include "tools/standin/CameraApiStandIn.h"
#include "tools/standin/HttpServer.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>

// Moving H.264 + PCMA streams of these cameras from the RTSP helper, the camera stand-in whose
// "vizo/play" answers each camera's stream, and the shared camera engine pointed at it, as ./run
// serves them. ok() is false (with a line on stderr) when the helper or the server did not start.
class CameraBenchStreams {
public:
    explicit CameraBenchStreams(const QStringList& vizoIds)
        : m_streams(mountsOf(vizoIds))
    {
        if (m_streams.port() == 0) {
            std::fprintf(stderr, "the RTSP helper did not start\n");
            return;
        }
        standin::CameraApiStandIn* api = standin::CameraApiStandIn::install(m_server);
        if (!m_server.listen())
            return;
        api->method(QStringLiteral("vizo/play"), [this](const standin::CameraApiStandIn::Call& call) {
            const QString id = call.field(QStringLiteral("vizoId"));
            const QString address =
                m_addresses.contains(id) ? m_addresses.value(id) : m_streams.url(QStringLiteral("vizo/") + id);
            const QJsonObject camera{{"vizoId", id.toInt()}, {"rtspAddr", address}};
            return standin::HttpResponse::json(
                QJsonDocument(QJsonObject{{"returnCode", 1}, {"vizo", camera}}).toJson());
        });
        LumoraSceneNetworkEngine& engine = LumoraSceneNetworkEngine::shareInstance();
        engine.setHostName(m_server.host());
        engine.setPortNumber(m_server.port());
        const auto keys = standin::CameraApiStandIn::sampleKeys();
        engine.setAppKey(keys.begin().key());
        engine.setAppSecret(keys.begin().value());
        m_ok = true;
    }
    CameraBenchStreams(const CameraBenchStreams&) = delete;
    CameraBenchStreams& operator=(const CameraBenchStreams&) = delete;

    bool ok() const { return m_ok; }
    standin::HttpServer& server() { return m_server; }
    // The helper's port and one camera's stream there.
    int streamPort() const { return m_streams.port(); }
    QString streamUrl(const QString& vizoId) const { return m_streams.url(QStringLiteral("vizo/") + vizoId); }
    // "vizo/play" of this camera answers this address (empty: no stream).
    void answerPlay(const QString& vizoId, const QString& address) { m_addresses.insert(vizoId, address); }

private:
    static QStringList mountsOf(const QStringList& vizoIds)
    {
        QStringList arguments;
        for (const QString& id : vizoIds)
            arguments << QStringLiteral("--mount") << QStringLiteral("vizo/%1=h264+pcma").arg(id);
        return arguments << QStringLiteral("--moving");
    }

    testsupport::RtspHelperServer m_streams;
    standin::HttpServer m_server;
    QHash<QString, QString> m_addresses;
    bool m_ok = false;
};
