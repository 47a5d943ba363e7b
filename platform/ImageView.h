#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

// The phone's image view: shows an image in its area by a content mode (scale to fill,
// aspect fit, aspect fill, centre), clipped to its bounds; a null image shows nothing (the
// background, transparent by default, shows through). A highlighted image, when set, is
// shown while highlighted.
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const QImage& image, QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QImage highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const QImage& image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    // Where the shown image is drawn, in the view's coordinates (empty with no image).
    QRectF imageRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shownImage() const;

    QImage m_image;
    QImage m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_mode = ContentMode::ScaleToFill;
};

} // namespace platform
