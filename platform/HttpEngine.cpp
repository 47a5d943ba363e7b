/*
 * Builds HTTP requests from addresses and JSON parameters or multipart bodies, and starts them on
 * one network manager shared by all engines. The operation methods check the address and return an
 * operation that is not sent until enqueueOperation starts it. An address that cannot be used
 * gives nullptr, which enqueueOperation ignores. Caching is switched on per engine with useCache,
 * which has to come before the operations are built, since each request takes the setting at that
 * moment.
 */
#include "platform/HttpEngine.h"

#include "platform/ApplicationTeardown.h"
#include "platform/BoundedNetworkAccessManager.h"
#include "platform/CheckedDiskCache.h"
#include "platform/Paths.h"

#include <QDir>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>
#include <cmath>

namespace platform {

namespace {

QByteArray fieldText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString().toUtf8();
    case QJsonValue::Bool: return value.toBool() ? "1" : "0";
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers in this range are exact in a double and are written without a fraction or
        // exponent, so 1e6 becomes 1000000; others get 17 digits, enough to read the same double
        // back.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QByteArray::number(qint64(d));
        return QByteArray::number(d, 'g', 17);
    }
    case QJsonValue::Array: return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    case QJsonValue::Object: return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    default: return {};
    }
}

} // namespace

HttpEngine::HttpEngine(const QString& hostName, int port)
    : m_hostName(hostName)
    , m_port(port)
{
}

HttpEngine::~HttpEngine() = default;

QNetworkAccessManager* HttpEngine::networkAccessManager()
{
    static QPointer<QNetworkAccessManager> manager;
    // The QPointer turns null when the manager is deleted, so a later call makes a new one instead
    // of using a dangling pointer.
    if (!manager) {
        manager = new BoundedNetworkAccessManager;
        // The manager leaves finished replies alone, so whoever uses a reply has to delete it.
        manager->setAutoDeleteReplies(false);
        deleteBeforeApplicationEnds(manager);
    }
    return manager;
}

void HttpEngine::useCache()
{
    QNetworkAccessManager* manager = networkAccessManager();
    // The cache belongs to the shared manager, so only the first engine to ask creates it; the
    // flag below stays each engine's own.
    if (!manager->cache()) {
        auto* cache = new CheckedDiskCache(manager);
        const QString folder = Paths::cachesDirectory() + QStringLiteral("/HttpEngine");
        QDir().mkpath(folder);
        cache->setCacheDirectory(folder);
        manager->setCache(cache);
    }
    m_cacheEnabled = true;
}

QString HttpEngine::urlString(const QString& host, int port, const QString& path)
{
    // The empty result makes operationWithURLString return nullptr.
    if (host.isEmpty())
        return {};
    QString url = QStringLiteral("http://") + host;
    if (port != 0)
        url += QLatin1Char(':') + QString::number(port);
    // The root path adds nothing to the address; "a/b" and "/a/b" give the same one.
    if (path == QLatin1String("/"))
        return url;
    if (!path.startsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url + path;
}

QByteArray HttpEngine::queryString(const QJsonObject& params)
{
    QStringList keys = params.keys();
    // Descending key order, so equal parameters give the same string: a = 1, b = true and c = null
    // become b=1&a=1, with c left out.
    std::sort(keys.begin(), keys.end(), std::greater<QString>());
    QByteArrayList pairs;
    for (const QString& key : keys) {
        const QJsonValue value = params.value(key);
        if (value.isNull() || value.isUndefined())
            continue;
        pairs.append(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(QString::fromUtf8(fieldText(value))));
    }
    return pairs.join('&');
}

HttpOperation* HttpEngine::operationWithPath(const QString& path, const QJsonObject& params, const QByteArray& method,
                                             PostDataEncoding encoding) const
{
    return operationWithURLString(urlString(m_hostName, m_port, path), params, method, encoding);
}

HttpOperation* HttpEngine::operationWithURLString(const QString& urlString, const QJsonObject& params,
                                                  const QByteArray& method, PostDataEncoding encoding) const
{
    Q_UNUSED(encoding); // JSON is the one body encoding in use
    QByteArray address = QUrl(urlString).toEncoded();
    const QUrl base = QUrl::fromEncoded(address);
    if (urlString.isEmpty() || !base.isValid() || base.host().isEmpty())
        return nullptr;

    QByteArray body;
    QNetworkRequest request;
    if (method == "GET" || method == "DELETE" || method == "HEAD") {
        const QByteArray query = queryString(params);
        // Appended as bytes that are already percent-encoded, joined with & when the address has a
        // query of its own.
        if (!query.isEmpty())
            address += (base.hasQuery() ? '&' : '?') + query;
    } else {
        body = QJsonDocument(params).toJson(QJsonDocument::Compact);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json; charset=utf-8"));
    }
    request.setUrl(QUrl::fromEncoded(address));
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         m_cacheEnabled ? QNetworkRequest::PreferNetwork : QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, m_cacheEnabled);
    return new HttpOperation(request, method, body);
}

HttpOperation* HttpEngine::multipartOperationWithURLString(const QString& urlString, QHttpMultiPart* body) const
{
    const QUrl url(urlString);
    if (urlString.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        // The body is taken over in either case, deleted here or handed to the operation below, so
        // the caller must not delete it.
        delete body;
        return nullptr;
    }
    // An upload is never served from or kept in the cache.
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return new HttpOperation(request, body);
}

void HttpEngine::enqueueOperation(HttpOperation* operation) const
{
    if (operation)
        operation->start(networkAccessManager());
}

} // namespace platform
