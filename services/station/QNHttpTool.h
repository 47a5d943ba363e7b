#pragma once

#include "base/ZRAppConfig.h"
#include "platform/Error.h"
#include "services/platformserver/ZRAccountScope.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <functional>

// The station media API's request tool: signed form POSTs to addresses under the station base
// address. Every call ends in exactly one call of its success block (a JSON object answered with
// a JSON content type and a 2xx status) or of its failure block (anything else), on the main
// thread; an absent block is not called. Nothing of a request or an answer is logged.
class QNHttpTool {
public:
    using Success = std::function<void(const QJsonObject& answer)>;
    using Failure = std::function<void(const platform::Error& error)>;

    // Failures the tool finds in an answer (content type, not a JSON object); transport
    // failures carry platform::HttpOperation's domain.
    static inline const QString ErrorDomain = QStringLiteral("QNHttpToolErrorDomain");
    static constexpr int StationPort = ZRAppConfig::StationPort;

    // "http://" + the station host + ":30088/api/".
    static QString baseURL();
    // The base address, the module path ("travel/content_list") and ".json".
    static QString urlWithModulePath(const QString& modulePath);

    // A request whose fields name the user ("user_id") is made for the logged-in user: its blocks
    // run only while the account it was sent under is in force (ZRAccountScope); an answer after
    // a logout or another login runs dropped instead.
    static void postWithUrl(const QString& url, const QVariantMap& parameters, Success success, Failure failure,
                            ZRAccountScope::Dropped dropped = {});
    // A plain GET with the fields as query, without the signed headers; the same for the user.
    static void getWithUrl(const QString& url, const QVariantMap& parameters, Success success, Failure failure,
                           ZRAccountScope::Dropped dropped = {});
    // Whether the fields name the user.
    static bool namesUser(const QVariantMap& parameters);

    static bool isNetworkReachable();
    // True when the network is reachable; otherwise shows the network alert and returns false.
    static bool alertUserCurrentNetWorkStatus();

    // The 13-digit millisecond time, the 8-digit nonce and the signature over them.
    static QString getTimeStamp();
    static int getNonce();
    static QString getSign(const QString& timeStamp, int nonce);

    // For tests and stand-ins: the clock (milliseconds since 1970), the nonce source, the
    // station port and the time without progress after which a request fails. Empty functions
    // and a port of 0 restore the defaults.
    static void setClock(std::function<qint64()> clock);
    static void setNonceGenerator(std::function<int()> generator);
    static void setStationPort(int port);
    static void setTimeoutInterval(int milliseconds);
    // That time (milliseconds), for requests the tool does not send itself.
    static int timeoutInterval();
};
