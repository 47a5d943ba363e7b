#pragma once

#include "platform/BoundedNetworkAccessManager.h"
#include "platform/CallbackContext.h"
#include "platform/Error.h"
#include "platform/ImageDecoder.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkCacheMetaData>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

class QNetworkDiskCache;
class QNetworkReply;

namespace platform {

class BoundedReply;

// Downloads pictures from http and https addresses and keeps them in a memory cache bounded
// by bytes and a disk cache bounded by bytes (a QNetworkDiskCache holding each answer with its
// validators). Any other scheme (file:, data:, ftp: …) is refused without a request.
//
// Loading looks in memory, then on disk, then asks the network. Pictures are sized and decoded on
// worker threads (ImageDecoder) within MaxDecodedPixels: a larger one is read smaller where its
// format allows and otherwise refused as too large. One decode of a picture on disk serves every
// caller of the address, and one no caller waits for any more is left out when it has not
// started; a downloaded one is decoded into the caches whoever still waits. One download serves
// every caller of the same address. At most maxConcurrentDownloads run at once, of which at most
// maxDownloadsPerHost from one host (scheme, host and port), so that a slow host never holds
// every slot; the rest wait, each host's in order, the hosts taking turns. With
// RefreshCached a cached picture is delivered first and the address is asked again with
// If-None-Match / If-Modified-Since: a 304 keeps the picture (no second delivery), a new
// picture is delivered a second time and replaces the cached one. A download that failed
// for good (a client error status other than 408 and 429, data that is no picture, an answer
// larger than maximumDownloadBytes) is not tried again in this session unless RetryFailed is
// given. Answers are read through a BoundedReply: the size limit holds however the bytes come,
// and a download still running after DeadlineMs (or silent for transferTimeout) fails and frees
// its slot. One that may pass later (a server error, 408, 429, no connection, a time-out) is tried
// again by the next request once a short back-off on the current Clock has passed (doubling
// with each failure in a row); requests within the back-off fail at once with FailedBefore.
//
// Completions run on the main thread: at once for a picture from memory and for refused
// addresses, later for pictures from disk and for downloads. A completion with a context is
// dropped once the context is gone; cancel() drops it as well.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    enum Option { NoOptions = 0x0, RefreshCached = 0x1, RetryFailed = 0x2 };
    Q_DECLARE_FLAGS(Options, Option)
    enum class CacheType { None, Memory, Disk };
    enum ErrorCode {
        UnsupportedURL = 1,
        BadImageData = 2,
        HTTPStatus = 3,
        TooLarge = 4,
        FailedBefore = 5,
        Transport = 6
    };
    static inline const QString ErrorDomain = QStringLiteral("ImageLoaderErrorDomain");

    // image is null exactly when error is set.
    using Completion =
        std::function<void(const QImage& image, const Error& error, CacheType cacheType, const QUrl& url)>;
    using Token = quint64;

    // A loader on its own disk folder (made when missing).
    explicit ImageLoader(const QString& diskCacheDirectory, QObject* parent = nullptr);
    ~ImageLoader() override;

    // The process's loader, caching under the caches folder's "images".
    static ImageLoader& shared();
    static bool isSupportedURL(const QUrl& url);

    // Returns a token while a decode or a download is pending for this call, 0 when it was
    // answered at once.
    Token loadImage(const QUrl& url, Options options, Completion completion, const QObject* context = nullptr);
    // Drops the completion of a pending call; a download no one waits for any more is left out
    // when it has not started, and otherwise finishes into the caches.
    void cancel(Token token);

    // Downloads the pictures into the caches ahead of use; cached ones are left as they are.
    void prefetchURLs(const QList<QUrl>& urls, Options options = NoOptions);
    // Drops the prefetches that have not started.
    void cancelPrefetching();

    QImage imageFromMemoryCache(const QUrl& url) const;
    // From memory, else from disk (then kept in memory too); null when in neither.
    QImage imageFromCache(const QUrl& url);
    void clearMemory();
    void clearDisk();

    qint64 memoryCacheLimit() const { return m_memory.maxCost(); }
    void setMemoryCacheLimit(qint64 bytes) { m_memory.setMaxCost(bytes); }
    qint64 memoryCacheCost() const { return m_memory.totalCost(); }
    qint64 diskCacheLimit() const;
    void setDiskCacheLimit(qint64 bytes);
    qint64 diskCacheSize() const;
    int maxConcurrentDownloads() const { return m_maxConcurrent; }
    void setMaxConcurrentDownloads(int count) { m_maxConcurrent = std::max(1, count); }
    int maxDownloadsPerHost() const { return m_maxPerHost; }
    void setMaxDownloadsPerHost(int count) { m_maxPerHost = std::max(1, count); }
    qint64 maximumDownloadBytes() const { return m_maxBytes; }
    void setMaximumDownloadBytes(qint64 bytes) { m_maxBytes = bytes; }
    int transferTimeout() const { return m_timeoutMs; }
    void setTransferTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // Requests sent so far (conditional ones included); for benchmarks and tests.
    int requestsSent() const { return m_requestsSent; }

    // The most pixels a picture is decoded to: a full-screen picture of a phone-sized window at
    // three pixels a point, with room to spare.
    static constexpr qint64 MaxDecodedPixels = 2048 * 2048;
    static constexpr qint64 DeadlineMs = 60000;
    static constexpr qint64 FirstRetryDelayMs = 2000;
    static constexpr qint64 MaxRetryDelayMs = 60000;
    int pendingDownloads() const { return int(m_downloads.size()); }
    int pendingDiskReads() const { return int(m_diskReads.size()); }

private:
    struct Waiter {
        Token token = 0;
        Completion completion;
        CallbackContext context;
        bool refresh = false; // delivered from the cache already: only a new picture goes out
        Options options = NoOptions;
    };
    struct DiskRead {
        QUrl url;
        QList<Waiter> waiters;
        // Cleared when no one waits any more: a decode that has not started is left out.
        std::shared_ptr<std::atomic<bool>> wanted = std::make_shared<std::atomic<bool>>(true);
    };
    struct Download {
        QUrl url;
        QString host;
        QList<Waiter> waiters;
        QPointer<BoundedReply> reply;
        QImage cached; // what a 304 keeps
        bool conditional = false;
        bool prefetch = false;
        // The answer, decoded on a worker; it goes into the caches whoever still waits.
        bool decoding = false;
        QByteArray data;
        QNetworkCacheMetaData meta;
    };

    static QString keyOf(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }
    QImage imageFromDisk(const QUrl& url);
    // Decodes what the disk holds for the address on a worker; false when it holds nothing.
    bool readFromDisk(const QUrl& url, Waiter& waiter);
    void diskRead(const QString& key, const QImage& image, ImageDecoder::Result result);
    // Decodes the data on a worker, then calls done on this thread; left out once wanted is
    // cleared (never when null).
    void decodeLater(const QString& key, const QByteArray& data, ImageDecoder::Wanted wanted,
                     void (ImageLoader::*done)(const QString&, const QImage&, ImageDecoder::Result));
    void downloadDecoded(const QString& key, const QImage& image, ImageDecoder::Result result);
    // Answers the waiter with the cached picture (or none) and, when the network is to be
    // asked, makes it wait for the download; the waiter's token when it waits.
    Token serve(const QUrl& url, Waiter waiter, const QImage& cached, CacheType type);
    void remember(const QUrl& url, const QImage& image);
    static QNetworkCacheMetaData metaDataOf(const QUrl& url, const QNetworkReply* reply);
    void store(const QUrl& url, const QImage& image, const QByteArray& data, const QNetworkCacheMetaData& meta);
    static QString hostOf(const QUrl& url);
    Download& downloadFor(const QUrl& url, bool* created);
    void unqueue(const Download& download);
    void pump();
    void start(Download& download);
    void finished(const QString& key, const QString& host);
    void deliver(Download* download, const QImage& image, const Error& error, CacheType type);
    static void call(const Waiter& waiter, const QImage& image, const Error& error, CacheType type, const QUrl& url);

    BoundedNetworkAccessManager m_network;
    QNetworkDiskCache* m_disk = nullptr;
    QCache<QString, QImage> m_memory;
    QHash<QString, Download*> m_downloads;
    QHash<QString, DiskRead*> m_diskReads;
    QHash<QString, QList<QString>> m_waiting; // by host, oldest first
    QList<QString> m_turns;                   // hosts with downloads waiting, next first
    QHash<QString, int> m_runningPerHost;
    QHash<Token, QString> m_tokens;
    // Whether the address may be asked now; false answers the waiter with FailedBefore.
    bool mayAsk(const QString& key, Options options);
    void noteTransientFailure(const QString& key);

    QSet<QString> m_failed;
    struct Backoff {
        qint64 retryAt = 0;
        qint64 delay = 0;
    };
    QHash<QString, Backoff> m_backoff;
    Token m_nextToken = 1;
    int m_running = 0;
    int m_maxConcurrent = 8;
    int m_maxPerHost = 6;
    qint64 m_maxBytes = 8 * 1024 * 1024;
    int m_timeoutMs = 30000;
    int m_requestsSent = 0;
    // Last member: gone first, waiting for the decodes that run.
    ImageDecoder m_decoder;
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::ImageLoader::Options)
