/*
 * Answers requests for pictures from memory, disk or the network, joining callers of one address
 * into one piece of work. loadImage() goes through readFromDisk() and diskRead() to serve(), which
 * answers from the cache or queues a Download; pump() starts it, finished() judges the answer,
 * downloadDecoded() fills the caches and deliver() calls the waiters. Pending work sits in hashes
 * under the address's key, and decode callbacks carry that key, not a pointer, so work dropped
 * meanwhile is simply not found. A record leaves its hash before its waiters are called, since a
 * completion may ask for the same address again. The state has no locks: only decoding runs on
 * other threads.
 */
#include "platform/ImageLoader.h"

#include "platform/ApplicationTeardown.h"
#include "platform/BoundedReply.h"
#include "platform/CheckedDiskCache.h"
#include "platform/Clock.h"
#include "platform/HttpOperation.h"
#include "platform/Logging.h"
#include "platform/Paths.h"

#include <QDir>
#include <QNetworkReply>
#include <algorithm>
#include <memory>

namespace platform {

namespace {

// Counted in decoded bytes: at four bytes a pixel a 2048 x 2048 picture takes 16 MiB, so four of
// the largest fill it.
constexpr qint64 DefaultMemoryLimit = 64 * 1024 * 1024;
constexpr qint64 DefaultDiskLimit = 100 * 1024 * 1024;
// Enough to keep up with a fast scroll; each thread keeps memory of its own.
constexpr int DecodingThreads = 2;

Error loaderError(ImageLoader::ErrorCode code, const QString& description)
{
    return Error{ImageLoader::ErrorDomain, code, description};
}

} // namespace

ImageLoader::ImageLoader(const QString& diskCacheDirectory, QObject* parent)
    : QObject(parent)
    , m_network(this)
    , m_memory(DefaultMemoryLimit)
    , m_decoder(MaxDecodedPixels, DecodingThreads)
{
    QDir().mkpath(diskCacheDirectory);
    m_disk = new CheckedDiskCache(this);
    m_disk->setCacheDirectory(diskCacheDirectory);
    m_disk->setMaximumCacheSize(DefaultDiskLimit);
}

ImageLoader::~ImageLoader()
{
    // Only the records go here. Decodes still running are waited for when m_decoder, the last
    // member, is destroyed right after this body.
    qDeleteAll(m_diskReads);
    for (Download* download : std::as_const(m_downloads)) {
        if (download->reply) {
            // Disconnected first, so that deleting the reply cannot bring finished() back into a
            // loader that is half gone.
            download->reply->disconnect(this);
            delete download->reply;
        }
        delete download;
    }
}

ImageLoader& ImageLoader::shared()
{
    // Goes with the application object; made again if asked for after that.
    static QPointer<ImageLoader> loader;
    if (!loader) {
        loader = new ImageLoader(Paths::cachesDirectory() + QStringLiteral("/images"));
        deleteBeforeApplicationEnds(loader);
    }
    return *loader;
}

bool ImageLoader::isSupportedURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

qint64 ImageLoader::diskCacheLimit() const
{
    return m_disk->maximumCacheSize();
}

void ImageLoader::setDiskCacheLimit(qint64 bytes)
{
    m_disk->setMaximumCacheSize(bytes);
}

qint64 ImageLoader::diskCacheSize() const
{
    return m_disk->cacheSize();
}

ImageLoader::Token ImageLoader::loadImage(const QUrl& url, Options options, Completion completion,
                                          const QObject* context)
{
    // Token 0 means "not waiting yet": serve() and readFromDisk() give a number only when the call
    // has to wait.
    Waiter waiter{0, std::move(completion), CallbackContext(context), false, options};
    if (!isSupportedURL(url)) {
        call(waiter, {}, loaderError(UnsupportedURL, QStringLiteral("不支持的图片地址")),
             CacheType::None, url);
        return 0;
    }
    const QImage cached = imageFromMemoryCache(url);
    // A disk read that starts, or is joined, answers later through diskRead(). When the disk holds
    // nothing the waiter is untouched and serve() gets a null picture, which leads to the network.
    if (cached.isNull() && readFromDisk(url, waiter))
        return waiter.token;
    return serve(url, std::move(waiter), cached, CacheType::Memory);
}

// Runs for a fresh call and again for each waiter of a finished disk read. A picture is delivered
// at once, and the waiter goes on only for RefreshCached. With no picture it waits for a download,
// or fails with FailedBefore when mayAsk() forbids one.
ImageLoader::Token ImageLoader::serve(const QUrl& url, Waiter waiter, const QImage& cached, CacheType type)
{
    const QString key = keyOf(url);
    if (!cached.isNull()) {
        call(waiter, cached, {}, type, url);
        if (!(waiter.options & RefreshCached) || !mayAsk(key, waiter.options))
            return 0;
        waiter.refresh = true;
    } else if (!mayAsk(key, waiter.options)) {
        call(waiter, {}, loaderError(FailedBefore, QStringLiteral("图片加载失败")),
             CacheType::None, url);
        return 0;
    }

    bool created = false;
    Download& download = downloadFor(url, &created);
    if (created) {
        download.cached = cached;
        // Validators are sent only when the caller already has a picture and the disk still has
        // the entry they come from. A picture held in memory alone is asked for without
        // conditions.
        download.conditional = waiter.refresh && m_disk->metaData(url).isValid();
    }
    // A waiter coming from a disk read keeps its token, so the number its caller holds can still
    // cancel the download.
    if (!waiter.token)
        waiter.token = m_nextToken++;
    const Token token = waiter.token;
    m_tokens.insert(token, key);
    download.waiters.append(std::move(waiter));
    if (created)
        pump();
    return token;
}

bool ImageLoader::readFromDisk(const QUrl& url, Waiter& waiter)
{
    const QString key = keyOf(url);
    DiskRead* read = m_diskReads.value(key);
    if (!read) {
        // The bytes are read here on the loader's thread; only the decoding goes to a worker.
        std::unique_ptr<QIODevice> device(m_disk->data(url));
        if (!device)
            return false;
        read = new DiskRead;
        read->url = url;
        m_diskReads.insert(key, read);
        // The flag is shared with the job, so it outlives the DiskRead that cancel() deletes. Each
        // DiskRead has its own, so a new read of the address is not affected by an old one's
        // cleared flag.
        decodeLater(key, device->readAll(), read->wanted, &ImageLoader::diskRead);
    }
    waiter.token = m_nextToken++;
    m_tokens.insert(waiter.token, key);
    read->waiters.append(waiter);
    return true;
}

void ImageLoader::decodeLater(const QString& key, const QByteArray& data, ImageDecoder::Wanted wanted,
                              void (ImageLoader::*done)(const QString&, const QImage&, ImageDecoder::Result))
{
    m_decoder.decode(
        data, [this, key, done](const QImage& image, ImageDecoder::Result result) { (this->*done)(key, image, result); },
        std::move(wanted));
}

void ImageLoader::diskRead(const QString& key, const QImage& image, ImageDecoder::Result)
{
    std::unique_ptr<DiskRead> read(m_diskReads.take(key));
    if (!read)
        return;
    // Comes before the waiters are served: a removed entry has no validators left to send, and a
    // remembered picture is found by completions that ask again.
    if (image.isNull())
        m_disk->remove(read->url); // a damaged entry (or one past the bound): ask the network again
    else
        remember(read->url, image);
    for (Waiter& waiter : read->waiters) {
        // The token is retired here; serve() enters the same number again if the waiter goes on to
        // a download. Waiters whose context is gone are skipped, so they start no request.
        m_tokens.remove(waiter.token);
        if (!waiter.context.isGone())
            serve(read->url, std::move(waiter), image, CacheType::Disk);
    }
}

void ImageLoader::cancel(Token token)
{
    // An unknown or finished token gives an empty key, which finds neither a read nor a download.
    const QString key = m_tokens.take(token);
    if (DiskRead* read = m_diskReads.value(key)) {
        // A disk read and a download of one address can be pending together, so only a token found
        // among the read's waiters ends the search here.
        if (read->waiters.removeIf([token](const Waiter& w) { return w.token == token; }) > 0) {
            if (read->waiters.isEmpty()) {
                *read->wanted = false;
                delete m_diskReads.take(key);
            }
            return;
        }
    }
    Download* download = m_downloads.value(key);
    if (!download)
        return;
    download->waiters.removeIf([token](const Waiter& w) { return w.token == token; });
    // All four must hold. The reply alone does not tell whether a download has started: once it
    // has ended, the QPointer turns null while the picture is still being decoded.
    if (download->waiters.isEmpty() && !download->reply && !download->prefetch && !download->decoding) {
        unqueue(*download);
        delete m_downloads.take(key);
    }
}

void ImageLoader::prefetchURLs(const QList<QUrl>& urls, Options options)
{
    for (const QUrl& url : urls) {
        const QString key = keyOf(url);
        // mayAsk() comes last because with RetryFailed it forgets earlier failures, which should
        // happen only for an address that is really to be downloaded.
        if (!isSupportedURL(url) || m_memory.contains(key) || m_disk->metaData(url).isValid() || !mayAsk(key, options))
            continue;
        bool created = false;
        // On a download already pending for a caller the mark also matters: cancel() then no
        // longer drops it when its last waiter leaves.
        downloadFor(url, &created).prefetch = true;
    }
    pump();
}

void ImageLoader::cancelPrefetching()
{
    for (auto it = m_downloads.begin(); it != m_downloads.end();) {
        Download* download = it.value();
        if (download->prefetch && download->waiters.isEmpty() && !download->reply && !download->decoding) {
            unqueue(*download);
            delete download;
            it = m_downloads.erase(it);
        } else {
            ++it;
        }
    }
}

bool ImageLoader::mayAsk(const QString& key, Options options)
{
    if (options & RetryFailed) {
        m_failed.remove(key);
        m_backoff.remove(key);
        return true;
    }
    if (m_failed.contains(key))
        return false;
    const auto backoff = m_backoff.constFind(key);
    // An entry whose time has passed permits the request but stays, so that another failure
    // doubles its delay instead of starting over.
    return backoff == m_backoff.constEnd() || Clock::current().now() >= backoff->retryAt;
}

void ImageLoader::noteTransientFailure(const QString& key)
{
    Backoff& backoff = m_backoff[key];
    // Delays in a row are 2, 4, 8, 16 and 32 seconds, then 60, since 64 is over the maximum.
    // RetryFailed or a picture that decodes removes the entry, and the next failure starts at 2
    // again.
    backoff.delay = backoff.delay == 0 ? FirstRetryDelayMs : std::min(backoff.delay * 2, MaxRetryDelayMs);
    backoff.retryAt = Clock::current().now() + backoff.delay;
}

QImage ImageLoader::imageFromMemoryCache(const QUrl& url) const
{
    const QImage* image = m_memory.object(keyOf(url));
    // The cache owns the object and may evict it at any insert, so a QImage sharing its pixels is
    // returned, not the pointer.
    return image ? *image : QImage();
}

QImage ImageLoader::imageFromCache(const QUrl& url)
{
    const QImage image = imageFromMemoryCache(url);
    return image.isNull() ? imageFromDisk(url) : image;
}

// Decodes on the calling thread, unlike readFromDisk(), for callers that need the picture on
// return.
QImage ImageLoader::imageFromDisk(const QUrl& url)
{
    std::unique_ptr<QIODevice> device(m_disk->data(url));
    if (!device)
        return {};
    const QImage image = ImageDecoder::decodeNow(device->readAll(), MaxDecodedPixels);
    // Lets go of the entry's device before remove() may delete what it reads from.
    device.reset();
    if (image.isNull()) {
        // A damaged entry: ask the network again.
        m_disk->remove(url);
        return {};
    }
    remember(url, image);
    return image;
}

void ImageLoader::remember(const QUrl& url, const QImage& image)
{
    // A picture larger than the whole limit is not kept (QCache refuses it).
    m_memory.insert(keyOf(url), new QImage(image), image.sizeInBytes());
}

QNetworkCacheMetaData ImageLoader::metaDataOf(const QUrl& url, const QNetworkReply* reply)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    // QNetworkDiskCache::prepare() gives no device for an entry not marked for saving.
    meta.setSaveToDisk(true);
    meta.setLastModified(reply->header(QNetworkRequest::LastModifiedHeader).toDateTime());
    QNetworkCacheMetaData::RawHeaderList headers;
    // ETag and Last-Modified are what start() sends back as validators on a conditional request.
    for (const QByteArray& name :
         {QByteArrayLiteral("ETag"), QByteArrayLiteral("Last-Modified"), QByteArrayLiteral("Content-Type")}) {
        if (reply->hasRawHeader(name))
            headers.append({name, reply->rawHeader(name)});
    }
    meta.setRawHeaders(headers);
    return meta;
}

// The disk gets the bytes as they were downloaded, not the decoded picture, which may have been
// read at a smaller size.
void ImageLoader::store(const QUrl& url, const QImage& image, const QByteArray& data, const QNetworkCacheMetaData& meta)
{
    remember(url, image);
    if (QIODevice* device = m_disk->prepare(meta)) {
        device->write(data);
        // insert() takes back the device that prepare() made and completes the entry; it must not
        // be deleted here.
        m_disk->insert(device);
    }
}

void ImageLoader::clearMemory()
{
    m_memory.clear();
}

void ImageLoader::clearDisk()
{
    // Disk reads already under way have their bytes, so they still deliver and put their pictures
    // in memory.
    m_disk->clear();
}

QString ImageLoader::hostOf(const QUrl& url)
{
    // Scheme and port stay in, so http and https on one name, or two ports of it, each have their
    // own queue and share of slots.
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString(QUrl::FullyEncoded);
}

ImageLoader::Download& ImageLoader::downloadFor(const QUrl& url, bool* created)
{
    const QString key = keyOf(url);
    Download* download = m_downloads.value(key);
    *created = download == nullptr;
    if (!download) {
        download = new Download;
        download->url = url;
        download->host = hostOf(url);
        m_downloads.insert(key, download);
        // A host is in m_turns exactly once while its list in m_waiting is not empty. pump() and
        // unqueue() keep to this too; a second entry would give the host extra turns.
        QList<QString>& waiting = m_waiting[download->host];
        if (waiting.isEmpty())
            m_turns.append(download->host);
        waiting.append(key);
    }
    return *download;
}

void ImageLoader::unqueue(const Download& download)
{
    const auto waiting = m_waiting.find(download.host);
    if (waiting == m_waiting.end())
        return;
    waiting->removeAll(keyOf(download.url));
    if (waiting->isEmpty()) {
        m_waiting.erase(waiting);
        m_turns.removeAll(download.host);
    }
}

// Fills the free slots. With a1, a2 and a3 waiting for host A and b1 for host B, the order is a1,
// b1, a2, a3. A host at its limit is passed over but keeps its place in m_turns. Call it whenever
// something is queued or a slot comes free.
void ImageLoader::pump()
{
    while (m_running < m_maxConcurrent) {
        // The first host in turn with a slot of its share free gives its oldest picture, then
        // waits behind the others.
        const auto next = std::find_if(m_turns.cbegin(), m_turns.cend(), [this](const QString& host) {
            return m_runningPerHost.value(host) < m_maxPerHost;
        });
        if (next == m_turns.cend())
            return;
        // Copied, since the erase below ends the life of the element next points to.
        const QString host = *next;
        m_turns.erase(next);
        QList<QString>& waiting = m_waiting[host];
        const QString key = waiting.takeFirst();
        if (waiting.isEmpty())
            m_waiting.remove(host);
        else
            m_turns.append(host);
        Download* download = m_downloads.value(key);
        if (download && !download->reply)
            start(*download);
    }
}

void ImageLoader::start(Download& download)
{
    QNetworkRequest request(download.url);
    request.setTransferTimeout(m_timeoutMs);
    if (download.conditional) {
        const QNetworkCacheMetaData meta = m_disk->metaData(download.url);
        // The stored values go back unchanged, for the server to compare with its current picture.
        for (const auto& [name, value] : meta.rawHeaders()) {
            if (name.compare("ETag", Qt::CaseInsensitive) == 0)
                request.setRawHeader("If-None-Match", value);
            else if (name.compare("Last-Modified", Qt::CaseInsensitive) == 0)
                request.setRawHeader("If-Modified-Since", value);
        }
    }
    auto* read = new BoundedReply(m_network.get(request), m_maxBytes, DeadlineMs, this);
    download.reply = read;
    // These two counts are lowered again only in finished(), once for each request started here.
    ++m_running;
    ++m_runningPerHost[download.host];
    ++m_requestsSent;
    // Key and host are captured by value, so the slot can be given back to the right host even if
    // the download is no longer found.
    connect(read, &BoundedReply::finished, this,
            [this, key = keyOf(download.url), host = download.host] { finished(key, host); });
}

void ImageLoader::finished(const QString& key, const QString& host)
{
    // The slot is freed before any completion runs, because a completion may call loadImage() and
    // so reach pump(), which relies on these counts.
    --m_running;
    if (--m_runningPerHost[host] <= 0)
        m_runningPerHost.remove(host);
    std::unique_ptr<Download> download(m_downloads.take(key));
    if (!download) {
        pump();
        return;
    }
    BoundedReply* read = download->reply;
    // The signal being handled comes from this object, so it is deleted later. Its data and
    // headers can still be read below.
    read->deleteLater();
    const QNetworkReply* reply = read->reply();
    // Is 0 when no HTTP answer came, which below means a Transport error and a back-off.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl& url = download->url;

    if (read->isOverLimit()) {
        m_failed.insert(key);
        deliver(download.get(), {}, loaderError(TooLarge, QStringLiteral("图片过大")), CacheType::None);
    } else if (status == 304) {
        // The picture held since the request was queued comes first, as both caches may have
        // dropped theirs by now. Marked as Disk, it reaches only waiters that have had no picture
        // yet.
        QImage kept = download->cached.isNull() ? imageFromCache(url) : download->cached;
        if (kept.isNull())
            deliver(download.get(), {}, loaderError(Transport, QStringLiteral("缓存的图片已丢失")),
                    CacheType::None);
        else
            deliver(download.get(), kept, {}, CacheType::Disk);
    } else if (read->error() != QNetworkReply::NoError) {
        // A client error stays; the server's own trouble, throttling and transport may pass.
        const bool definite = status >= 400 && status < 500 && status != 408 && status != 429;
        // For example, 404 is remembered in m_failed while 503 and 429 only back off; all three
        // are reported as HTTPStatus.
        if (definite)
            m_failed.insert(key);
        else
            noteTransientFailure(key);
        const QString text = HttpOperation::descriptionForNetworkError(read->error());
        deliver(download.get(), {}, loaderError(status >= 400 ? HTTPStatus : Transport, text), CacheType::None);
    } else {
        // Decoded on a worker; callers of the address meanwhile wait for this download.
        download->data = read->data();
        download->meta = metaDataOf(url, reply);
        download->decoding = true;
        // Passes no flag, so the decode runs even if each waiter cancels and the picture still
        // reaches the caches.
        decodeLater(key, download->data, nullptr, &ImageLoader::downloadDecoded);
        // Back in the hash, now owned by it again, so that new callers join this download instead
        // of sending a second request.
        m_downloads.insert(key, download.release());
    }
    // Decoding holds no slot, so the next download can start while this picture is still with a
    // worker.
    pump();
}

void ImageLoader::downloadDecoded(const QString& key, const QImage& image, ImageDecoder::Result result)
{
    std::unique_ptr<Download> download(m_downloads.take(key));
    if (!download)
        return;
    if (result == ImageDecoder::Result::TooLarge) {
        m_failed.insert(key);
        deliver(download.get(), {}, loaderError(TooLarge, QStringLiteral("图片过大")), CacheType::None);
    } else if (image.isNull()) {
        qCWarning(lcPlatform) << "no picture in the answer of" << download->url.toDisplayString(QUrl::RemoveQuery);
        m_failed.insert(key);
        deliver(download.get(), {}, loaderError(BadImageData, QStringLiteral("返回的数据不是图片")),
                CacheType::None);
    } else {
        m_backoff.remove(key);
        // Stored before delivery, so a completion that asks for the address again can be served
        // from the cache.
        store(download->url, image, download->data, download->meta);
        deliver(download.get(), image, {}, CacheType::None);
    }
}

void ImageLoader::deliver(Download* download, const QImage& image, const Error& error, CacheType type)
{
    // A caller that had the cached picture hears only of a new one.
    const bool fresh = !image.isNull() && type == CacheType::None;
    for (const Waiter& waiter : std::as_const(download->waiters)) {
        m_tokens.remove(waiter.token);
        // Errors are held back as well: if a refresh ends in a 404, the caller keeps the cached
        // picture it was given and hears nothing more.
        if (waiter.refresh && !fresh)
            continue;
        call(waiter, image, error, type, download->url);
    }
}

void ImageLoader::call(const Waiter& waiter, const QImage& image, const Error& error, CacheType type, const QUrl& url)
{
    // The context is checked at the moment of the call, since it may have gone while the waiter
    // was pending or during an earlier completion.
    if (!waiter.completion || waiter.context.isGone())
        return;
    waiter.completion(image, error, type, url);
}

} // namespace platform
