#pragma once

#include "platform/ImageLoader.h"

#include <memory>

#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace platform {

class Timer;

// The phone's image view: shows an image in its area by a content mode (scale to fill,
// aspect fit, aspect fill, centre), clipped to its bounds; a null image shows nothing (the
// background, transparent by default, shows through). A highlighted image, when set, is
// shown while highlighted. The image is drawn smoothly scaled to the size it is shown in; all but
// small ones are scaled on a worker (ImageScaler) and drawn by a quick transformation until then.
//
// setImageWithURL() shows the placeholder and loads the picture through the shared
// ImageLoader; the picture replaces the placeholder when it arrives (at once when it is in
// memory or on disk). A new address, a new image set from code or cancelCurrentImageLoad()
// drops the answer still coming for the old one; a failed load leaves the placeholder.
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const QImage& image, QWidget* parent = nullptr);
    ~ImageView() override;

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QImage highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const QImage& image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // The completion receives every delivery of the load (twice with RefreshCached when the
    // picture changed), after the view has taken the picture.
    void setImageWithURL(const QUrl& url, const QImage& placeholder = {},
                         ImageLoader::Options options = ImageLoader::NoOptions,
                         ImageLoader::Completion completion = {});
    void cancelCurrentImageLoad();
    // The address last given to setImageWithURL() (empty after setImage()).
    QUrl imageURL() const { return m_url; }

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);
    // Stretchable image: with ScaleToFill the caps (in the image's pixels) keep their size and
    // only the middle stretches.
    QMargins imageCaps() const { return m_caps; }
    void setImageCaps(const QMargins& caps);

    // Rounds the corners the image is clipped to (0: square).
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    // Frame animation: while animating, the images are shown one after another, the whole
    // series taking the duration (milliseconds on the current Clock; 0: 1/30 s an image),
    // repeated the repeat count's times (0: without end), then the image again.
    QList<QImage> animationImages() const { return m_animationImages; }
    void setAnimationImages(const QList<QImage>& images);
    qint64 animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(qint64 ms) { m_animationDuration = ms; }
    int animationRepeatCount() const { return m_animationRepeatCount; }
    void setAnimationRepeatCount(int count) { m_animationRepeatCount = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    // The index of the animation image shown (-1 when not animating).
    int animationFrame() const { return isAnimating() ? m_animationFrame : -1; }

    // Where the shown image is drawn, in the view's coordinates (empty with no image).
    QRectF imageRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shownImage() const;
    void showImage(const QImage& image);
    // Has the image scaled to pixels on a worker for m_scaled, unless that is under way.
    void scaleLater(const QImage& image, const QSize& pixels);
    void cancelScaling();

    QImage m_image;
    QImage m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_mode = ContentMode::ScaleToFill;
    QMargins m_caps;
    double m_cornerRadius = 0;
    QPixmap m_scaled; // the shown image at the size it is drawn
    qint64 m_scaledKey = 0;
    quint64 m_scaleToken = 0; // the scale under way, of the picture and size below
    qint64 m_scalingKey = 0;
    QSize m_scalingSize;
    QUrl m_url;
    ImageLoader::Token m_loadToken = 0;
    quint64 m_loadGeneration = 0;
    QList<QImage> m_animationImages;
    qint64 m_animationDuration = 0;
    int m_animationRepeatCount = 0;
    int m_animationFrame = 0;
    int m_animationShown = 0; // frames shown in this run
    std::shared_ptr<Timer> m_animationTimer;
};

} // namespace platform
