#include "platform/ImageScaler.h"

#include "platform/ApplicationTeardown.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

// A scroll brings a few new pictures a frame; each thread keeps memory of its own.
constexpr int ScalingThreads = 2;

// The pixels' kind a smooth scale of the image gives.
QImage::Format scaledFormat(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
        return image.format();
    return image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// Scales source into out, whose size and format it keeps. The pixels of out were allocated on the
// main thread: memory a thread allocates goes back to a heap of that thread's own, kept by it
// after the picture has gone, so what this thread allocates it frees itself.
void scaleInto(const QImage& source, QImage* out)
{
    QImage scaled = source.scaled(out->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.format() != out->format())
        scaled.convertTo(out->format());
    const qsizetype line = std::min(scaled.bytesPerLine(), out->bytesPerLine());
    for (int y = 0; y < out->height(); ++y)
        std::memcpy(out->scanLine(y), scaled.constScanLine(y), size_t(line));
}

} // namespace

ImageScaler::ImageScaler(QObject* parent)
    : QObject(parent)
{
    m_workers.setMaxThreadCount(ScalingThreads);
}

ImageScaler::~ImageScaler()
{
    m_workers.clear();
    m_workers.waitForDone();
    qDeleteAll(m_jobs);
}

ImageScaler& ImageScaler::shared()
{
    // Goes with the application object; made again if asked for after that.
    static QPointer<ImageScaler> scaler;
    if (!scaler) {
        scaler = new ImageScaler;
        deleteBeforeApplicationEnds(scaler);
    }
    return *scaler;
}

ImageScaler::Token ImageScaler::scale(const QImage& image, const QSize& size, Completion completion,
                                      const QObject* context)
{
    const Key key{image.cacheKey(), size};
    Job* job = m_jobs.value(key);
    if (!job) {
        job = new Job;
        m_jobs.insert(key, job);
        QImage out(size, scaledFormat(image));
        out.setDevicePixelRatio(image.devicePixelRatio());
        m_workers.start([this, key, wanted = job->wanted, source = image, out = std::move(out)]() mutable {
            if (!*wanted)
                return;
            if (!out.isNull())
                scaleInto(source, &out);
            QMetaObject::invokeMethod(
                this, [this, key, out = std::move(out)] { scaled(key, out); }, Qt::QueuedConnection);
        });
    }
    const Token token = m_nextToken++;
    m_tokens.insert(token, key);
    job->waiters.append({token, std::move(completion), CallbackContext(context)});
    return token;
}

void ImageScaler::cancel(Token token)
{
    const auto found = m_tokens.constFind(token);
    if (found == m_tokens.constEnd())
        return;
    const Key key = *found;
    m_tokens.erase(found);
    Job* job = m_jobs.value(key);
    if (!job)
        return;
    job->waiters.removeIf([token](const Waiter& w) { return w.token == token; });
    if (job->waiters.isEmpty()) {
        *job->wanted = false;
        delete m_jobs.take(key);
    }
}

void ImageScaler::scaled(const Key& key, const QImage& image)
{
    std::unique_ptr<Job> job(m_jobs.take(key));
    if (!job)
        return;
    // A completion may cancel the waiters after it.
    for (const Waiter& waiter : std::as_const(job->waiters)) {
        if (m_tokens.remove(waiter.token) && !waiter.context.isGone() && waiter.completion)
            waiter.completion(image);
    }
}

} // namespace platform
