/*
 * Draws one picture in a widget, taken from code, from an address or from a running animation.
 * shownImage() decides which picture counts, imageRect() where it goes, and paintEvent() draws it
 * from m_scaled, a pixmap kept for one cache key and pixel size. When that pixmap does not fit,
 * painting either refills it on the spot or asks ImageScaler, whose completion refills it and
 * repaints. Pending loads and scales are each held by a token, so replacing the picture can
 * withdraw them.
 */
#include "platform/ImageView.h"

#include "platform/ImageScaler.h"
#include "platform/Timer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <qdrawutil.h>
#include <utility>

namespace platform {

namespace {

// Pictures up to this many pixels (an icon's worth), drawn at up to as many, are scaled where
// they are drawn.
constexpr qint64 ScaledHereMaxPixels = 128 * 128;

} // namespace

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
}

ImageView::ImageView(const QImage& image, QWidget* parent)
    : QWidget(parent)
    , m_image(image)
{
    // The size is in device-independent units: 200 by 100 pixels at ratio 2 make a 100 by 50 view.
    // A null image leaves the default size.
    if (!image.isNull())
        resize(image.deviceIndependentSize().toSize());
}

ImageView::~ImageView()
{
    // The callbacks of the scale, the load and the timer hold a plain pointer to this view, so all
    // three are withdrawn before its members go.
    cancelScaling();
    cancelCurrentImageLoad();
    stopAnimating();
}

void ImageView::setAnimationImages(const QList<QImage>& images)
{
    // A running animation goes on with the new list at its old interval, as its timer block reads
    // the list at each tick.
    m_animationImages = images;
    if (images.isEmpty())
        stopAnimating();
}

void ImageView::startAnimating()
{
    if (m_animationImages.isEmpty() || isAnimating())
        return;
    const qsizetype count = m_animationImages.size();
    // A duration of 1000 for 4 images gives 250 ms each, and no duration gives 33. The lower bound
    // matters for short ones: 2 ms over 4 images would round down to 0.
    const qint64 interval = std::max<qint64>(1, m_animationDuration > 0 ? m_animationDuration / count : 1000 / 30);
    m_animationFrame = 0;
    // The first image is on show before any tick, so it counts already.
    m_animationShown = 1;
    m_animationTimer = Timer::scheduledTimerWithBlock(
        interval,
        [this] {
            // With 3 images and 2 repeats, five ticks bring the count to 6 and the sixth stops, so
            // the last image also gets its full interval.
            const qsizetype frames = m_animationImages.size();
            if (m_animationRepeatCount > 0 && m_animationShown >= frames * m_animationRepeatCount) {
                stopAnimating();
                return;
            }
            // The remainder brings the index back into range after a shorter list was set: from 4,
            // with 3 images left, it goes to 2.
            m_animationFrame = int((m_animationFrame + 1) % std::max<qsizetype>(1, frames));
            ++m_animationShown;
            update();
        },
        true, this);
    update();
}

void ImageView::stopAnimating()
{
    // Invalidated first, because reset() only gives up this view's share of the timer.
    if (m_animationTimer)
        m_animationTimer->invalidate();
    m_animationTimer.reset();
    update();
}

bool ImageView::isAnimating() const
{
    return m_animationTimer && m_animationTimer->isValid();
}

void ImageView::setImage(const QImage& image)
{
    cancelCurrentImageLoad();
    m_url.clear();
    // showImage() leaves the address and the load alone, so setImageWithURL() and its completion
    // can use it too.
    showImage(image);
}

void ImageView::showImage(const QImage& image)
{
    // Copies of a QImage share their cache key, so setting the same picture again keeps its scale
    // going.
    if (image.cacheKey() != m_scalingKey)
        cancelScaling(); // a picture no longer shown is not scaled
    m_image = image;
    updateGeometry();
    update();
}

void ImageView::setImageWithURL(const QUrl& url, const QImage& placeholder, ImageLoader::Options options,
                                ImageLoader::Completion completion)
{
    cancelCurrentImageLoad();
    m_url = url;
    // Shown before the load starts, since a picture already in memory can arrive at once and must
    // not be covered by the placeholder.
    showImage(placeholder);
    // Taken after cancelCurrentImageLoad() has raised the count. If this load holds 4 and another
    // call makes it 5, the late answer no longer matches and is dropped.
    const quint64 generation = m_loadGeneration;
    m_loadToken = ImageLoader::shared().loadImage(
        url, options,
        [this, generation, completion = std::move(completion)](const QImage& image, const Error& error,
                                                               ImageLoader::CacheType type, const QUrl& from) {
            if (generation != m_loadGeneration)
                return;
            // A failed load brings a null image: the placeholder stays, while the completion still
            // hears of the error.
            if (!image.isNull())
                showImage(image);
            if (completion)
                completion(image, error, type, from);
        },
        this);
}

void ImageView::cancelCurrentImageLoad()
{
    ++m_loadGeneration;
    // The token is zeroed before cancel() runs, so the same load is not cancelled twice.
    if (m_loadToken)
        ImageLoader::shared().cancel(std::exchange(m_loadToken, 0));
}

void ImageView::setHighlightedImage(const QImage& image)
{
    m_highlightedImage = image;
    update();
}

void ImageView::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setImageCaps(const QMargins& caps)
{
    m_caps = caps;
    update();
}

QImage ImageView::shownImage() const
{
    // A running animation goes before the highlight. The index can lie beyond a list just made
    // shorter; until the next tick the other pictures stand in.
    if (isAnimating() && m_animationFrame < m_animationImages.size())
        return m_animationImages.at(m_animationFrame);
    if (m_highlighted && !m_highlightedImage.isNull())
        return m_highlightedImage;
    return m_image;
}

QRectF ImageView::imageRect() const
{
    const QImage image = shownImage();
    if (image.isNull())
        return {};
    // For a 400 by 200 picture in a 100 by 100 view, fit gives 100 by 50 at (0, 25), fill 200 by
    // 100 at (-50, 0) and centre the full size at (-150, -50). The parts outside are cut by the
    // clip in paintEvent().
    const QSizeF own = image.deviceIndependentSize();
    const QSizeF area = size();
    QSizeF s;
    switch (m_mode) {
    case ContentMode::ScaleToFill: return QRectF(QPointF(0, 0), area);
    case ContentMode::AspectFit: s = own.scaled(area, Qt::KeepAspectRatio); break;
    case ContentMode::AspectFill: s = own.scaled(area, Qt::KeepAspectRatioByExpanding); break;
    case ContentMode::Center: s = own; break;
    }
    return QRectF((area.width() - s.width()) / 2.0, (area.height() - s.height()) / 2.0, s.width(), s.height());
}

QSize ImageView::sizeHint() const
{
    // Measured from the view's own picture, so highlighting and animation do not disturb the
    // layout.
    return m_image.isNull() ? QSize(0, 0) : m_image.deviceIndependentSize().toSize();
}

void ImageView::setCornerRadius(double radius)
{
    m_cornerRadius = std::max(0.0, radius);
    update();
}

void ImageView::paintEvent(QPaintEvent*)
{
    const QImage image = shownImage();
    if (image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(clip);
    } else {
        p.setClipRect(rect());
    }
    if (m_mode == ContentMode::ScaleToFill && !m_caps.isNull()) {
        // Stretching with caps bypasses m_scaled and leaves it untouched.
        qDrawBorderPixmap(&p, rect(), m_caps, QPixmap::fromImage(image));
        return;
    }
    const QRectF target = imageRect();
    const qreal ratio = devicePixelRatioF();
    // Device pixels: a 100 by 50 target at ratio 2 needs 200 by 100. The limit below is four times
    // the view's own pixels, so a 1000 by 100 picture filling a 100 by 100 view, ten times its
    // area, is drawn directly.
    const QSize pixels = (target.size() * ratio).toSize();
    // A picture far larger than the view (an extreme aspect fill) is drawn without a copy.
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > 4 * qint64(width()) * height() * ratio * ratio) {
        p.drawImage(target, image);
        return;
    }
    // Scaled once for the size shown, then each paint is a copy. A small picture shown small is
    // scaled here; others on a worker, drawn meanwhile by the quick transformation.
    if (image.cacheKey() != m_scaledKey || m_scaled.size() != pixels) {
        // The larger of the two sizes decides. A 512 by 512 picture shown at 64 by 64 goes to the
        // worker; one of 128 by 128 shown at 96 by 96 just stays within the limit. A picture
        // already at the right size needs no scaling, however large.
        if (image.size() != pixels
            && std::max(qint64(image.width()) * image.height(), qint64(pixels.width()) * pixels.height())
                > ScaledHereMaxPixels) {
            scaleLater(image, pixels);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(target, image);
            return;
        }
        // A scale still under way would otherwise arrive later and replace the pixmap made here.
        cancelScaling();
        m_scaled = QPixmap::fromImage(
            image.size() == pixels ? image : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Without the ratio the pixmap would be drawn twice as large on a screen of ratio 2.
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledKey = image.cacheKey();
    }
    p.drawPixmap(target.topLeft(), m_scaled);
}

void ImageView::scaleLater(const QImage& image, const QSize& pixels)
{
    // Paints may repeat while the worker is busy; without this test each would cancel the scale
    // and start it again.
    if (m_scaleToken && m_scalingKey == image.cacheKey() && m_scalingSize == pixels)
        return;
    cancelScaling();
    m_scalingKey = image.cacheKey();
    m_scalingSize = pixels;
    m_scaleToken = ImageScaler::shared().scale(
        image, pixels,
        [this](const QImage& scaled) {
            m_scaleToken = 0;
            m_scaled = QPixmap::fromImage(scaled);
            m_scaled.setDevicePixelRatio(devicePixelRatioF());
            // m_scalingKey still names this scale's picture, since scaleLater() cancels the old
            // scale before changing it. If the view was resized meanwhile, the next paint sees the
            // wrong size and asks again.
            m_scaledKey = m_scalingKey;
            update();
        },
        this);
}

void ImageView::cancelScaling()
{
    // With no scale pending shared() is not called, as it would create a scaler if none existed.
    if (m_scaleToken)
        ImageScaler::shared().cancel(std::exchange(m_scaleToken, 0));
}

} // namespace platform
