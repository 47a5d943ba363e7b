#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class BoundedReply;
class ImageDecoder;

// Map tiles by address template ("{z}", "{x}", "{y}" replaced), fetched over HTTP a few at a
// time, newest request first, and kept in a memory cache (bounded by size) over a disk cache
// in the caches folder. Every tile stays fresh for as long as its answer says (Cache-Control
// max-age, else Expires; no-cache and no-store: at once; neither: HeuristicFreshMs), counted on
// the current Clock but never less than MinRefreshMs, so that repaints cannot flood the server.
// A stale tile is still given out while it is asked for again with its validators: a 304 keeps
// it, a new tile replaces it. Without a connection, a tile on disk is used even when stale.
// Answers are read through a BoundedReply: one larger than MaxTileBytes is refused, one still
// coming after DeadlineMs or silent for SilenceTimeoutMs fails, and its slot (MaxInFlight) is
// free again. Tiles are decoded on worker threads (ImageDecoder) within MaxTilePixels, so that
// every tile fits the memory cache many times over: a larger one is read smaller where its format
// allows and otherwise fails unread. A tile that failed is not asked for again for RetryAfterMs.
// Main thread only.
class MapTileLoader : public QObject {
    Q_OBJECT
public:
    enum class State { Missing, Loading, Loaded, Failed };

    static MapTileLoader& shared();
    explicit MapTileLoader(QObject* parent = nullptr);
    ~MapTileLoader() override;

    static QString tileURL(const QString& urlTemplate, int z, int x, int y);

    // The tile when it is in memory, asking for it again once it is stale; otherwise starts
    // loading it (unless it is loading or failed lately) and returns a null image.
    QImage tile(const QString& urlTemplate, int z, int x, int y);
    // The tile when it is in memory, without loading anything.
    QImage cachedTile(const QString& urlTemplate, int z, int x, int y) const;
    State state(const QString& urlTemplate, int z, int x, int y) const;
    // When (on the current Clock) the tile in memory goes stale; Clock::DistantFuture when none is.
    qint64 staleAt(const QString& urlTemplate, int z, int x, int y) const;

    // Tiles asked for or being decoded.
    int loadingCount() const { return int(m_inFlight.size() + m_decoding.size()); }
    int queuedCount() const { return int(m_queue.size()); }
    // Forgets the tiles in memory and the failures (the disk cache stays).
    void clearMemory();
    // Tiles whose pixels were decoded so far; for benchmarks and tests.
    int decodeCount() const;

    static constexpr int MaxInFlight = 6;
    static constexpr int MaxQueued = 256;
    static constexpr qint64 RetryAfterMs = 30000;
    static constexpr qint64 MinRefreshMs = 10000;
    static constexpr qint64 HeuristicFreshMs = 3600 * 1000;
    static constexpr qint64 MaxTileBytes = 4 * 1024 * 1024;
    static constexpr int SilenceTimeoutMs = 15000;
    static constexpr qint64 DeadlineMs = 30000;
    static constexpr qint64 MaxTilePixels = 512 * 512;

signals:
    // A tile arrived, changed or failed (its address).
    void tileFinished(const QString& url);

private:
    struct Tile {
        QImage image;
        qint64 staleAt = 0;
        QByteArray entityTag;
        QByteArray lastModified;
    };
    enum class Source { Network, Revalidate, DiskOnly };
    // What an answer said of its tile, kept while the tile is decoded.
    struct Answer {
        qint64 staleAt = 0;
        QByteArray entityTag;
        QByteArray lastModified;
    };

    QNetworkAccessManager* network();
    void enqueue(const QString& url);
    void startNext();
    void send(const QString& url, Source source);
    void finished(BoundedReply* read, const QString& url, Source source);
    ImageDecoder* decoder();
    void decoded(const QString& url, const QImage& image);
    // When an answer received now goes stale, on the current Clock.
    static qint64 staleAtFor(const QNetworkReply* reply);

    QCache<QString, Tile> m_memory;
    QHash<QString, BoundedReply*> m_inFlight;
    QHash<QString, Answer> m_decoding;
    QList<QString> m_queue; // newest last
    QHash<QString, qint64> m_failedAt;
    QPointer<QNetworkAccessManager> m_network;
    QPointer<ImageDecoder> m_decoder;
};

} // namespace platform
