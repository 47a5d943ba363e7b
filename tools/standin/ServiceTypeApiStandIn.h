#pragma once

#include "tools/standin/HttpServer.h"

#include <QHash>
#include <QObject>
#include <functional>

namespace standin {

// The stand-in of the platform server's service-type requests: GETs of "exter.shtml" whose
// first "serviceType" names the operation, the account and charge queries on their own paths,
// the push token registration and the image upload. An operation without a handler of its own answers with the sample
// platform/servicetype/<code>.json. The object lives as long as its server.
class ServiceTypeApiStandIn : public QObject {
public:
    // One service-type request: its query fields.
    struct Call {
        const HttpRequest& request;
        QString field(const QString& key) const { return request.query.queryItemValue(key, QUrl::FullyDecoded); }
        // The user the platform knows the request by: its "mobile", empty when absent.
        QString user() const { return field(QStringLiteral("mobile")); }
    };
    using Handler = std::function<HttpResponse(const Call& call)>;

    static ServiceTypeApiStandIn* install(HttpServer& server);

    // Serves the operation of the four-digit code with handler.
    void serviceType(const QString& code, Handler handler);

    // The sample platform/servicetype/<name>.json, or a "status" 1 answer when there is none.
    static HttpResponse sample(const QString& name);

private:
    explicit ServiceTypeApiStandIn(HttpServer& server);
    HttpResponse answer(const HttpRequest& request) const;

    QHash<QString, Handler> m_operations;
    QHash<QString, QByteArray> m_uploaded; // path -> bytes of each file kept
};

} // namespace standin
