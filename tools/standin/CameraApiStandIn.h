#pragma once

#include "tools/standin/HttpServer.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

namespace standin {

// The stand-in of the camera service: GETs of "/vizoapi/router/rest". It checks the common
// arguments and their MD5 signature as the service does before the operation named in
// "method" runs; an operation without a handler of its own answers with the sample file
// camera/<method with "/" as "_">.json. A refused call gets "returnCode" 0 with a "msg". The
// object lives as long as its server.
//
// Camera lists and classifications answer with camera/<method>_<typeCode>.json when the sample
// has one (the road cameras: "1024" congested, "1031" road areas, "1000" the road search, whose
// "puName" keeps the cameras whose name holds it). "vizo/play" answers with the sample camera
// of that vizoId and its stream address from camera/streams.json.
class CameraApiStandIn : public QObject {
public:
    // application key -> application secret
    using Keys = QHash<QString, QString>;

    // One call whose common arguments checked out.
    struct Call {
        const HttpRequest& request;
        QString field(const QString& key) const { return request.query.queryItemValue(key, QUrl::FullyDecoded); }
    };
    using Handler = std::function<HttpResponse(const Call& call)>;

    // Keys from camera/apps.json.
    static CameraApiStandIn* install(HttpServer& server);
    static CameraApiStandIn* install(HttpServer& server, const Keys& keys);
    static Keys sampleKeys();

    // Serves the operation named by "method" ("vizo/play") with handler.
    void method(const QString& name, Handler handler);

    // A refusal with "returnCode" 0 and this "msg".
    static HttpResponse refused(const QString& msg);

    // Every camera object of the camera samples, by the decimal text of its vizoId.
    static QHash<QString, QJsonObject> sampleCameras();

private:
    CameraApiStandIn(HttpServer& server, Keys keys);
    HttpResponse answer(const HttpRequest& request) const;
    void installSampleMethods();

    Keys m_keys;
    QHash<QString, Handler> m_methods;
};

} // namespace standin
