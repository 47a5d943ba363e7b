#pragma once

#include "tools/standin/HttpServer.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <functional>

namespace standin {

// The stand-in of the platform server's API: the signed news item, banner and app-item requests
// (JSON POSTs whose "sign" is checked as the server checks it) and the weather request; the
// splash endpoint lives on its own host. Answers come from the sample data under "platform/".
// signedPost() is the registration of every signed JSON POST of the platform server, the
// account and road requests of SecondTermApiStandIn among them. The object lives as long as its
// server.
class PlatformApiStandIn : public QObject {
public:
    // One signed request whose signature checked out: its JSON fields.
    struct Call {
        const HttpRequest& request;
        QJsonObject fields;
        // The user the platform knows the request by: its "mobile", empty when that is absent
        // or "unknown" (logged out).
        QString user() const;
    };
    using Handler = std::function<HttpResponse(const Call& call)>;
    // The business strings a request's signature may cover, made from its fields.
    using BusinessStrings = std::function<QStringList(const QJsonObject& fields)>;

    static PlatformApiStandIn* install(HttpServer& server);
    // The splash host's "exter.shtml" (signed GET, envelope "responseCode").
    static void installSplash(HttpServer& server);

    // The thirteen common fields every signed request of this API carries.
    static const QStringList& commonFieldNames();

    // Serves the signed JSON POST at path with handler. A body that is not a JSON object, lacks
    // one of requiredFields, or whose "sign" covers neither its "timestamp" nor one of the
    // business strings is refused through the "result_code" envelope.
    static void signedPost(HttpServer& server, const QString& path, BusinessStrings business, Handler handler,
                           const QStringList& requiredFields = {});
    // Why the signed fields are refused, or an empty text when they are good.
    static QString refusalOf(const QJsonObject& fields, const QStringList& businessStrings,
                             const QStringList& requiredFields = {});

    // Business strings as the server composes them: none; one field's value (none when it has no
    // value); the values of several fields joined by "$", "(null)" for one without a value.
    static BusinessStrings noBusinessString();
    // The mobile and the subscriber identity twice, joined by "$" (the news and app-item requests).
    static BusinessStrings mobileAndIMSI();
    static BusinessStrings valueOf(const QString& key);
    static BusinessStrings joined(const QStringList& keys);
    // The road requests fill their unset texts with "unknown" after signing, so a value
    // "unknown" may have been signed as having none: both readings count.
    static BusinessStrings unknownAsUnset(BusinessStrings business);
    // The "result_code" envelope of a success with data.
    static HttpResponse success(const QJsonValue& data);
    // A field value as it takes part: a text as it is, a number as its decimal text; a null
    // text when there is no value.
    static QString text(const QJsonValue& value);

    // A sample file under resources/standin/ as the answer; a "result_code" refusal.
    static HttpResponse sample(const QString& relativePath);
    static HttpResponse refusal(const QString& description);

private:
    explicit PlatformApiStandIn(HttpServer& server);
};

} // namespace standin
