#include "platform/MapTileLoader.h"

#include "platform/ApplicationTeardown.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

MapTileLoader& MapTileLoader::shared()
{
    static MapTileLoader* loader = new MapTileLoader;
    return *loader;
}

MapTileLoader::MapTileLoader(QObject* parent)
    : QObject(parent)
{
    m_memory.setMaxCost(48 * 1024); // kilobytes
}

MapTileLoader::~MapTileLoader()
{
    for (QNetworkReply* reply : std::as_const(m_inFlight)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QString MapTileLoader::tileURL(const QString& urlTemplate, int z, int x, int y)
{
    QString url = urlTemplate;
    url.replace(QLatin1String("{z}"), QString::number(z));
    url.replace(QLatin1String("{x}"), QString::number(x));
    url.replace(QLatin1String("{y}"), QString::number(y));
    return url;
}

QNetworkAccessManager* MapTileLoader::network()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        auto* cache = new QNetworkDiskCache(m_network);
        cache->setCacheDirectory(Paths::cachesDirectory() + QStringLiteral("/map-tiles"));
        cache->setMaximumCacheSize(64LL * 1024 * 1024);
        m_network->setCache(cache);
        // The loader outlives the application; its manager's thread must not.
        deleteBeforeApplicationEnds(m_network);
    }
    return m_network;
}

QImage MapTileLoader::cachedTile(const QString& urlTemplate, int z, int x, int y) const
{
    if (urlTemplate.isEmpty())
        return {};
    const QImage* image = m_memory.object(tileURL(urlTemplate, z, x, y));
    return image ? *image : QImage();
}

MapTileLoader::State MapTileLoader::state(const QString& urlTemplate, int z, int x, int y) const
{
    const QString url = tileURL(urlTemplate, z, x, y);
    if (m_memory.contains(url))
        return State::Loaded;
    if (m_inFlight.contains(url) || m_queue.contains(url))
        return State::Loading;
    const auto failed = m_failedAt.constFind(url);
    if (failed != m_failedAt.constEnd() && Clock::current().now() - failed.value() < RetryAfterMs)
        return State::Failed;
    return State::Missing;
}

QImage MapTileLoader::tile(const QString& urlTemplate, int z, int x, int y)
{
    if (urlTemplate.isEmpty())
        return {};
    const QString url = tileURL(urlTemplate, z, x, y);
    if (const QImage* image = m_memory.object(url))
        return *image;
    if (m_inFlight.contains(url))
        return {};
    const auto failed = m_failedAt.constFind(url);
    if (failed != m_failedAt.constEnd() && Clock::current().now() - failed.value() < RetryAfterMs)
        return {};
    // The newest request goes first; the oldest waiting one is dropped when too many wait.
    m_queue.removeOne(url);
    m_queue.append(url);
    if (m_queue.size() > MaxQueued)
        m_queue.removeFirst();
    startNext();
    return {};
}

void MapTileLoader::startNext()
{
    while (m_inFlight.size() < MaxInFlight && !m_queue.isEmpty()) {
        const QString url = m_queue.takeLast();
        QNetworkRequest request{QUrl(url)};
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setTransferTimeout(15000);
        QNetworkReply* reply = network()->get(request);
        m_inFlight.insert(url, reply);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] { finished(reply, url); });
    }
}

void MapTileLoader::finished(QNetworkReply* reply, const QString& url)
{
    m_inFlight.remove(url);
    reply->deleteLater();
    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image.loadFromData(reply->readAll());
    if (image.isNull()) {
        m_failedAt.insert(url, Clock::current().now());
    } else {
        m_failedAt.remove(url);
        const int cost = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
        m_memory.insert(url, new QImage(image), int(cost));
    }
    emit tileFinished(url);
    startNext();
}

void MapTileLoader::clearMemory()
{
    m_memory.clear();
    m_failedAt.clear();
}

} // namespace platform
