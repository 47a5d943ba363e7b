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

// Map tiles by address template ("{z}", "{x}", "{y}" replaced), fetched over HTTP a few at a
// time, newest request first, and kept in a memory cache (bounded by size) over a disk cache
// in the caches folder (used even when stale, since tiles rarely change). A tile that failed is
// not asked for again for 30 seconds on the current clock. Main thread only.
class MapTileLoader : public QObject {
    Q_OBJECT
public:
    enum class State { Missing, Loading, Loaded, Failed };

    static MapTileLoader& shared();
    explicit MapTileLoader(QObject* parent = nullptr);
    ~MapTileLoader() override;

    static QString tileURL(const QString& urlTemplate, int z, int x, int y);

    // The tile when it is in memory; otherwise starts loading it (unless it is loading or failed
    // lately) and returns a null image.
    QImage tile(const QString& urlTemplate, int z, int x, int y);
    // The tile when it is in memory, without loading anything.
    QImage cachedTile(const QString& urlTemplate, int z, int x, int y) const;
    State state(const QString& urlTemplate, int z, int x, int y) const;

    int loadingCount() const { return int(m_inFlight.size()); }
    int queuedCount() const { return int(m_queue.size()); }
    // Forgets the tiles in memory and the failures (the disk cache stays).
    void clearMemory();

    static constexpr int MaxInFlight = 6;
    static constexpr int MaxQueued = 256;
    static constexpr qint64 RetryAfterMs = 30000;

signals:
    // A tile arrived or failed (its address).
    void tileFinished(const QString& url);

private:
    QNetworkAccessManager* network();
    void startNext();
    void finished(QNetworkReply* reply, const QString& url);

    QCache<QString, QImage> m_memory;
    QHash<QString, QNetworkReply*> m_inFlight;
    QList<QString> m_queue; // newest last
    QHash<QString, qint64> m_failedAt;
    QPointer<QNetworkAccessManager> m_network;
};

} // namespace platform
