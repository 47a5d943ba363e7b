#pragma once

#include "platform/HttpOperation.h"

#include <QJsonObject>
#include <QString>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace platform {

// Makes and queues HTTP operations on one host and port. All engines share one
// QNetworkAccessManager (a BoundedNetworkAccessManager) on the main thread, so handlers run there;
// the exchange itself runs on Qt Network's own threads. Addresses: "http://" + host, ":" + port unless it is 0, "/" + path.
class HttpEngine {
public:
    enum class PostDataEncoding { JSON };

    HttpEngine(const QString& hostName, int port);
    virtual ~HttpEngine();

    QString hostName() const { return m_hostName; }
    int portNumber() const { return m_port; }
    void setHostName(const QString& hostName) { m_hostName = hostName; }
    void setPortNumber(int port) { m_port = port; }

    // Time without progress after which an exchange fails (milliseconds; 0: none).
    int timeoutInterval() const { return m_timeoutMs; }
    void setTimeoutInterval(int milliseconds) { m_timeoutMs = milliseconds; }

    // Keeps answers in a disk cache in the caches folder and serves them when the server allows;
    // off unless switched on.
    void useCache();
    bool isCacheEnabled() const { return m_cacheEnabled; }

    // nullptr when no host is configured. GET sends the fields as query; POST as the encoding says.
    HttpOperation* operationWithPath(const QString& path, const QJsonObject& params, const QByteArray& method,
                                     PostDataEncoding encoding = PostDataEncoding::JSON) const;
    // The same on a whole address of another endpoint; nullptr when it has no host.
    HttpOperation* operationWithURLString(const QString& urlString, const QJsonObject& params, const QByteArray& method,
                                          PostDataEncoding encoding = PostDataEncoding::JSON) const;
    // A multipart POST of body to a whole address, under the engine's time-out; the operation
    // takes the body over. nullptr (and the body deleted) when the address has no host.
    HttpOperation* multipartOperationWithURLString(const QString& urlString, QHttpMultiPart* body) const;
    void enqueueOperation(HttpOperation* operation) const;

    // "http://host[:port]/path"; empty without a host.
    static QString urlString(const QString& host, int port, const QString& path);
    // Pairs "key=value" joined by "&" in descending order of the keys; keys and texts
    // percent-escaped in UTF-8 (everything but letters, digits and "-._~"), numbers as decimal
    // text, true and false as 1 and 0, lists and objects as compact JSON; null fields left out.
    static QByteArray queryString(const QJsonObject& params);

    static QNetworkAccessManager* networkAccessManager();

private:
    QString m_hostName;
    int m_port = 0;
    int m_timeoutMs = 60000;
    bool m_cacheEnabled = false;
};

} // namespace platform
