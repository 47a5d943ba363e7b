#pragma once

#include <QImage>
#include <QWidget>

class QVideoFrame;
class QVideoSink;

namespace platform {

// The movie player's picture: a widget that paints the frames of its video sink itself (so a
// picture of the page shows the video), on black, by a scaling mode: at its own size (None),
// whole inside the view (AspectFit), covering the view and cropped (AspectFill), or stretched
// to the view (Fill).
class MoviePlayerView : public QWidget {
    Q_OBJECT
public:
    enum class ScalingMode { None, AspectFit, AspectFill, Fill };

    explicit MoviePlayerView(QWidget* parent = nullptr);
    ~MoviePlayerView() override;

    QVideoSink* videoSink() const { return m_sink; }

    void setScalingMode(ScalingMode mode);
    ScalingMode scalingMode() const { return m_mode; }

    // The last frame, and where it is drawn in the view (empty without a frame).
    QImage currentFrame() const { return m_frame; }
    QRectF videoRect() const;

signals:
    void frameChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeFrame(const QVideoFrame& frame);

    QVideoSink* m_sink;
    QImage m_frame;
    ScalingMode m_mode = ScalingMode::AspectFit;
};

} // namespace platform
