#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

namespace platform {

// Decodes pictures on worker threads within a bound on decoded pixels, and hands them back on the
// decoder's own thread. Everything that reads the data runs on a worker, the size too (an SVG's
// size means parsing the whole document, a GIF's scanning every frame).
//
// A picture of at most maxPixels is read as it is. A larger one is read at the largest size of the
// same shape within the bound when Qt's reader for it scales while it reads, so that the whole
// picture is never in memory: JPEG, SVG (drawn at that size, whatever size it states) and 8-bit
// colour PNG without interlacing, each of at most MaxSourcePixels and MaxSourceSide (but SVG).
// Any other picture past the bound is refused without being read.
class ImageDecoder : public QObject {
    Q_OBJECT
public:
    enum class Result { Decoded, NoPicture, TooLarge };
    // image is null unless result is Decoded.
    using Completion = std::function<void(const QImage& image, Result result)>;
    // Cleared when no one waits any more: a decode that has not started is left out.
    using Wanted = std::shared_ptr<std::atomic<bool>>;

    static constexpr qint64 MaxSourcePixels = 4096 * 4096;
    static constexpr int MaxSourceSide = 16384;

    ImageDecoder(qint64 maxPixels, int threads, QObject* parent = nullptr);
    ~ImageDecoder() override;

    qint64 maxPixels() const { return m_maxPixels; }

    // The completion runs later on this object's thread, unless wanted was cleared first.
    void decode(const QByteArray& data, Completion completion, Wanted wanted = {});
    // The same on the calling thread, for a caller that needs the picture at once.
    static QImage decodeNow(const QByteArray& data, qint64 maxPixels, Result* result = nullptr);

    // Pictures whose pixels were read so far (those refused by their size are not); for
    // benchmarks and tests.
    int decodeCount() const { return m_decodes; }

private:
    struct Job;
    void planned(const std::shared_ptr<Job>& job);

    const qint64 m_maxPixels;
    int m_decodes = 0;
    // Last member: gone first, waiting for the decodes that run.
    QThreadPool m_workers;
};

} // namespace platform
