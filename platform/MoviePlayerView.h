#pragma once

#include "platform/Animation.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class QVariantAnimation;
class QVideoFrame;
class QVideoSink;

namespace platform {

// The movie player's picture: a widget that paints the frames of its video sink itself (so a
// picture of the page shows the video), on black, by a scaling mode: at its own size (None),
// whole inside the view (AspectFit), covering the view and cropped (AspectFill), or stretched
// to the view (Fill); a message, when there is one, over its middle.
//
// The picture can be turned about its centre, as the phone turns a view by its transform: a
// rectangle of boundsSize() centred on turnedCentre() and turned clockwise by rotation(); the
// widget then covers what that rectangle covers and paints the picture turned. Full screen the
// phone's way moves the view onto the window and turns it a quarter turn to fill it (the
// landscape picture on the portrait screen), and back.
class MoviePlayerView : public QWidget {
    Q_OBJECT
public:
    enum class ScalingMode { None, AspectFit, AspectFill, Fill };

    explicit MoviePlayerView(QWidget* parent = nullptr);
    ~MoviePlayerView() override;

    QVideoSink* videoSink() const { return m_sink; }

    void setScalingMode(ScalingMode mode);
    ScalingMode scalingMode() const { return m_mode; }

    // A short text drawn over the middle of the picture (why nothing plays); empty for none.
    QString message() const { return m_message; }
    void setMessage(const QString& message);

    // The last frame, and where it is drawn in the view (empty without a frame).
    QImage currentFrame() const { return m_frame; }
    QRectF videoRect() const;

    // --- turning
    // The unturned size (the widget's own size while not turned), the centre in the parent's
    // coordinates and the turn in radians, clockwise.
    QSizeF boundsSize() const;
    QPointF turnedCentre() const;
    double rotation() const { return m_rotation; }
    void setTurnedFrame(const QPointF& centre, const QSizeF& boundsSize, double radians);
    // The rectangle that a rectangle of size centred on centre covers once turned by radians.
    static QRectF coveredRect(const QPointF& centre, const QSizeF& size, double radians);
    // Moves to the centre, size and turn over seconds (0: at once), from where it is now.
    // Companions (plain views that go along, such as a view under the picture that takes its
    // taps) cover what the picture covers at every step.
    QVariantAnimation* animateTurnedFrame(const QPointF& centre, const QSizeF& boundsSize, double radians,
                                          double seconds, const QList<QWidget*>& companions = {},
                                          Animation::Completion completion = {});
    // Full screen: the view and its companions move onto the window where they show now, then
    // over seconds the picture grows to the window's height by its width, centred on it and
    // turned a quarter turn.
    QVariantAnimation* turnOntoWindow(QWidget* window, double seconds, const QList<QWidget*>& companions = {},
                                      Animation::Completion completion = {});
    // Back: the view and its companions move into parent where they show now, then over seconds
    // lose the turn and take frame (in parent's coordinates).
    QVariantAnimation* turnBackInto(QWidget* parent, const QRect& frame, double seconds,
                                    const QList<QWidget*>& companions = {}, Animation::Completion completion = {});

signals:
    void frameChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeFrame(const QVideoFrame& frame);
    // The view and the companions onto newParent, each keeping where it shows on screen.
    void moveOnto(QWidget* newParent, const QList<QWidget*>& companions);

    QVideoSink* m_sink;
    QImage m_frame;
    QString m_message;
    ScalingMode m_mode = ScalingMode::AspectFit;
    double m_rotation = 0;
    QSizeF m_turnedBounds; // the unturned size while turned
};

} // namespace platform
