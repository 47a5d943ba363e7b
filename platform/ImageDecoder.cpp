#include "platform/ImageDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Past the quality at which Qt's JPEG reader scales smoothly rather than picking pixels.
constexpr int SmoothQuality = 75;

bool isSvg(const QByteArray& format)
{
    return format == "svg" || format == "svgz";
}

// Whether Qt's reader of this picture reads it at a smaller size without holding it whole.
bool scalesWhileReading(QImageReader& reader, const QByteArray& data)
{
    const QByteArray format = reader.format();
    if (format == "jpeg" || isSvg(format))
        return true;
    // PNG: 8-bit colour without interlacing is scaled row by row. The interlace method is the last
    // byte of the header chunk, which comes first.
    constexpr qsizetype InterlaceByte = 28;
    const QImage::Format pixels = reader.imageFormat();
    return format == "png" && (pixels == QImage::Format_ARGB32 || pixels == QImage::Format_RGB32)
        && data.size() > InterlaceByte && data.at(InterlaceByte) == 0;
}

} // namespace

// One picture's data and its reader, which keeps what it learnt of the picture from the plan to
// the read (an SVG is parsed once).
struct ImageDecoder::Job {
    Job(const QByteArray& bytes, Completion done, Wanted stillWanted)
        : data(bytes)
        , completion(std::move(done))
        , wanted(std::move(stillWanted))
    {
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
    }
    bool isWanted() const { return !wanted || *wanted; }

    // Reads the size and chooses how to read the picture within the bound: Decoded, with the
    // reader's scaled size set when it is read smaller; or why it is not read.
    Result plan(qint64 maxPixels)
    {
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            return Result::NoPicture;
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels <= maxPixels) {
            // Pixels the reader fills as they are; an SVG draws into pixels of its own.
            if (!isSvg(reader.format()))
                pixelsFormat = reader.imageFormat();
            pixelsSize = size;
            return Result::Decoded;
        }
        if (!scalesWhileReading(reader, data)
            || (!isSvg(reader.format())
                && (pixels > MaxSourcePixels || std::max(size.width(), size.height()) > MaxSourceSide)))
            return Result::TooLarge;
        const double factor = std::sqrt(double(maxPixels) / double(pixels));
        QSize scaled(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
        scaled.setWidth(int(std::min<qint64>(scaled.width(), maxPixels / scaled.height())));
        reader.setScaledSize(scaled);
        reader.setQuality(SmoothQuality);
        return Result::Decoded;
    }

    QImage read(QImage pixels)
    {
        if (!reader.read(&pixels))
            pixels = QImage();
        return pixels;
    }

    QByteArray data;
    QBuffer buffer;
    QImageReader reader;
    Completion completion;
    Wanted wanted;
    Result result = Result::NoPicture;
    QImage::Format pixelsFormat = QImage::Format_Invalid;
    QSize pixelsSize;
};

ImageDecoder::ImageDecoder(qint64 maxPixels, int threads, QObject* parent)
    : QObject(parent)
    , m_maxPixels(maxPixels)
{
    m_workers.setMaxThreadCount(threads);
}

ImageDecoder::~ImageDecoder()
{
    m_workers.clear();
    m_workers.waitForDone();
}

void ImageDecoder::decode(const QByteArray& data, Completion completion, Wanted wanted)
{
    auto job = std::make_shared<Job>(data, std::move(completion), std::move(wanted));
    m_workers.start([this, job] {
        if (!job->isWanted())
            return;
        job->result = job->plan(m_maxPixels);
        QMetaObject::invokeMethod(this, [this, job] { planned(job); }, Qt::QueuedConnection);
    });
}

void ImageDecoder::planned(const std::shared_ptr<Job>& job)
{
    if (!job->isWanted())
        return;
    if (job->result != Result::Decoded) {
        job->completion({}, job->result);
        return;
    }
    // Memory a thread allocates goes back to a heap of that thread's own, kept by it after the
    // picture has gone: pixels the reader fills as they are come from this thread.
    QImage pixels;
    if (job->pixelsFormat != QImage::Format_Invalid)
        pixels = QImage(job->pixelsSize, job->pixelsFormat);
    m_workers.start([this, job, pixels = std::move(pixels)]() mutable {
        if (!job->isWanted())
            return;
        QImage image = job->read(std::move(pixels));
        QMetaObject::invokeMethod(
            this,
            [this, job, image = std::move(image)] {
                ++m_decodes;
                if (job->isWanted())
                    job->completion(image, image.isNull() ? Result::NoPicture : Result::Decoded);
            },
            Qt::QueuedConnection);
    });
}

QImage ImageDecoder::decodeNow(const QByteArray& data, qint64 maxPixels, Result* result)
{
    Job job(data, {}, {});
    Result outcome = job.plan(maxPixels);
    QImage image;
    if (outcome == Result::Decoded) {
        image = job.read({});
        if (image.isNull())
            outcome = Result::NoPicture;
    }
    if (result)
        *result = outcome;
    return image;
}

} // namespace platform
