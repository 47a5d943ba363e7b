#include "platform/MapTileLoader.h"

#include "platform/ApplicationTeardown.h"
#include "platform/BoundedNetworkAccessManager.h"
#include "platform/BoundedReply.h"
#include "platform/CheckedDiskCache.h"
#include "platform/Clock.h"
#include "platform/ImageDecoder.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <algorithm>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

namespace {

// Tiles are small and come a screenful at a time.
constexpr int DecodingThreads = 2;

} // namespace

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
    for (BoundedReply* read : std::as_const(m_inFlight)) {
        read->disconnect(this);
        delete read;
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
        m_network = new BoundedNetworkAccessManager(this);
        auto* cache = new CheckedDiskCache(m_network);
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
    const Tile* tile = m_memory.object(tileURL(urlTemplate, z, x, y));
    return tile ? tile->image : QImage();
}

qint64 MapTileLoader::staleAt(const QString& urlTemplate, int z, int x, int y) const
{
    if (urlTemplate.isEmpty())
        return Clock::DistantFuture;
    const Tile* tile = m_memory.object(tileURL(urlTemplate, z, x, y));
    return tile ? tile->staleAt : Clock::DistantFuture;
}

MapTileLoader::State MapTileLoader::state(const QString& urlTemplate, int z, int x, int y) const
{
    const QString url = tileURL(urlTemplate, z, x, y);
    if (m_memory.contains(url))
        return State::Loaded;
    if (m_inFlight.contains(url) || m_decoding.contains(url) || m_queue.contains(url))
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
    const bool loading = m_inFlight.contains(url) || m_decoding.contains(url);
    if (const Tile* tile = m_memory.object(url)) {
        const QImage image = tile->image;
        if (Clock::current().now() >= tile->staleAt && !loading)
            enqueue(url);
        return image;
    }
    if (loading)
        return {};
    const auto failed = m_failedAt.constFind(url);
    if (failed != m_failedAt.constEnd() && Clock::current().now() - failed.value() < RetryAfterMs)
        return {};
    enqueue(url);
    return {};
}

void MapTileLoader::enqueue(const QString& url)
{
    // The newest request goes first; the oldest waiting one is dropped when too many wait.
    m_queue.removeOne(url);
    m_queue.append(url);
    if (m_queue.size() > MaxQueued)
        m_queue.removeFirst();
    startNext();
}

void MapTileLoader::startNext()
{
    while (m_inFlight.size() < MaxInFlight && !m_queue.isEmpty()) {
        const QString url = m_queue.takeLast();
        send(url, m_memory.contains(url) ? Source::Revalidate : Source::Network);
    }
}

void MapTileLoader::send(const QString& url, Source source)
{
    QNetworkRequest request{QUrl(url)};
    switch (source) {
    case Source::Network: // the disk cache answers while its copy is fresh, else asks with its validators
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
        break;
    case Source::Revalidate: {
        const Tile* tile = m_memory.object(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        if (tile && !tile->entityTag.isEmpty())
            request.setRawHeader("If-None-Match", tile->entityTag);
        if (tile && !tile->lastModified.isEmpty())
            request.setRawHeader("If-Modified-Since", tile->lastModified);
        break;
    }
    case Source::DiskOnly:
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysCache);
        break;
    }
    request.setTransferTimeout(SilenceTimeoutMs);
    auto* read = new BoundedReply(network()->get(request), MaxTileBytes, DeadlineMs, this);
    m_inFlight.insert(url, read);
    connect(read, &BoundedReply::finished, this, [this, read, url, source] { finished(read, url, source); });
}

namespace {

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"); invalid when it is none.
QDateTime httpDate(QByteArray text)
{
    text = text.trimmed();
    if (text.endsWith(" GMT"))
        text.replace(text.size() - 3, 3, "+0000");
    return QDateTime::fromString(QString::fromLatin1(text), Qt::RFC2822Date);
}

// Seconds as HTTP caches count them (Cache-Control max-age, Age), in milliseconds: a number
// past 2^31 counts as 2^31; -1 when the text is no number.
qint64 deltaSecondsMs(const QByteArray& text)
{
    constexpr qint64 Largest = qint64(1) << 31;
    const QByteArray digits = text.trimmed();
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    bool ok = false;
    const qint64 seconds = digits.toLongLong(&ok);
    return (ok ? std::min(seconds, Largest) : Largest) * 1000;
}

} // namespace

qint64 MapTileLoader::staleAtFor(const QNetworkReply* reply)
{
    qint64 lifetimeMs = -1;
    for (const QByteArray& part : reply->rawHeader("Cache-Control").toLower().split(',')) {
        const QByteArray directive = part.trimmed();
        if (directive == "no-cache" || directive == "no-store")
            lifetimeMs = 0;
        else if (directive.startsWith("max-age=") && lifetimeMs != 0)
            lifetimeMs = std::max<qint64>(0, deltaSecondsMs(directive.mid(8)));
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime date = httpDate(reply->rawHeader("Date"));
    if (lifetimeMs < 0 && reply->hasRawHeader("Expires")) {
        // An Expires that does not parse has passed already.
        const QDateTime expires = httpDate(reply->rawHeader("Expires"));
        lifetimeMs = expires.isValid() ? std::max(0LL, (date.isValid() ? date : now).msecsTo(expires)) : 0;
    }
    if (lifetimeMs < 0)
        lifetimeMs = HeuristicFreshMs;
    qint64 ageMs = std::max<qint64>(0, deltaSecondsMs(reply->rawHeader("Age")));
    if (date.isValid())
        ageMs += std::clamp<qint64>(date.msecsTo(now), 0, lifetimeMs);
    const qint64 freshMs = std::max(lifetimeMs - std::min(ageMs, lifetimeMs), MinRefreshMs);
    const qint64 start = Clock::current().now();
    // Past the end of the clock's time line: never stale.
    return freshMs >= Clock::DistantFuture - start ? Clock::DistantFuture : start + freshMs;
}

void MapTileLoader::finished(BoundedReply* read, const QString& url, Source source)
{
    m_inFlight.remove(url);
    read->deleteLater();
    const QNetworkReply* reply = read->reply();
    const QNetworkReply::NetworkError error = read->error();
    const qint64 now = Clock::current().now();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::NoError && status != 304) {
        // A tile: kept once it is decoded.
        m_decoding.insert(url, {source == Source::DiskOnly ? now + RetryAfterMs : staleAtFor(reply),
                                reply->rawHeader("ETag"), reply->rawHeader("Last-Modified")});
        decoder()->decode(read->data(), [this, url](const QImage& image, ImageDecoder::Result) { decoded(url, image); });
        startNext();
        return;
    }
    if (Tile* held = m_memory.object(url)) {
        // Asked again: a 304 keeps the tile fresh from now; otherwise the stale tile stays in use
        // until a later attempt.
        held->staleAt = error == QNetworkReply::NoError ? staleAtFor(reply) : now + RetryAfterMs;
    } else if (source == Source::Network && status == 0 && error != QNetworkReply::OperationCanceledError
               && error != QNetworkReply::TimeoutError && network()->cache()->metaData(QUrl(url)).isValid()) {
        // No connection: the tile on disk, however old, until the network answers again.
        send(url, Source::DiskOnly);
        return;
    } else {
        m_failedAt.insert(url, now);
    }
    emit tileFinished(url);
    startNext();
}

ImageDecoder* MapTileLoader::decoder()
{
    if (!m_decoder) {
        m_decoder = new ImageDecoder(MaxTilePixels, DecodingThreads, this);
        // The loader outlives the application; its decoder's threads must not.
        deleteBeforeApplicationEnds(m_decoder);
    }
    return m_decoder;
}

void MapTileLoader::decoded(const QString& url, const QImage& image)
{
    const Answer answer = m_decoding.take(url);
    const qint64 now = Clock::current().now();
    if (image.isNull()) {
        // No tile, or one past the bound: the stale tile stays in use until a later attempt.
        if (Tile* held = m_memory.object(url))
            held->staleAt = now + RetryAfterMs;
        else
            m_failedAt.insert(url, now);
    } else if (m_memory.insert(url, new Tile{image, answer.staleAt, answer.entityTag, answer.lastModified},
                               int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)))) {
        m_failedAt.remove(url);
    } else {
        // A tile the memory cache cannot keep fails like any other, instead of being asked
        // again at every repaint.
        m_failedAt.insert(url, now);
    }
    emit tileFinished(url);
}

void MapTileLoader::clearMemory()
{
    m_memory.clear();
    m_failedAt.clear();
}

int MapTileLoader::decodeCount() const
{
    return m_decoder ? m_decoder->decodeCount() : 0;
}

} // namespace platform
