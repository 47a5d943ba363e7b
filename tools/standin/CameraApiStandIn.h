#pragma once

#include "tools/standin/HttpServer.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace standin {

// The stand-in of the camera service: GETs of "/vizoapi/router/rest". It checks the common
// arguments and their MD5 signature as the service does before the operation named in
// "method" runs; an operation without a handler of its own answers with the sample file
// camera/<method with "/" as "_">.json. A refused call gets "returnCode" 0 with a "msg". The
// object lives as long as its server.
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

private:
    CameraApiStandIn(HttpServer& server, Keys keys);
    HttpResponse answer(const HttpRequest& request) const;

    Keys m_keys;
    QHash<QString, Handler> m_methods;
};

} // namespace standin
