/*
 * Paints the latest video frame and an optional message, upright or turned about the centre. The
 * sink delivers frames to takeFrame(), which keeps an image and asks for a repaint; paintEvent()
 * then places it by videoRect(). Turning goes through setTurnedFrame(), which stores the angle and
 * the unturned size and gives the widget the upright rectangle that the turned one covers. The
 * full-screen moves first reparent the view and its companions without a visible jump and then
 * animate from there.
 */
#include "platform/MoviePlayerView.h"

#include <QPainter>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>
#include <numbers>

namespace platform {

MoviePlayerView::MoviePlayerView(QWidget* parent)
    : QWidget(parent)
    , m_sink(new QVideoSink(this))
{
    // Holds because an unturned paintEvent fills the whole widget with black; setTurnedFrame()
    // decides again for each angle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &MoviePlayerView::takeFrame);
}

MoviePlayerView::~MoviePlayerView() = default;

void MoviePlayerView::setScalingMode(ScalingMode mode)
{
    m_mode = mode;
    update();
}

void MoviePlayerView::takeFrame(const QVideoFrame& frame)
{
    // An invalid frame leaves the last picture standing instead of blanking the view.
    if (!frame.isValid())
        return;
    m_frame = frame.toImage();
    update();
    emit frameChanged();
}

void MoviePlayerView::setMessage(const QString& message)
{
    if (message == m_message)
        return;
    m_message = message;
    update();
}

// Works in the unturned rectangle's own coordinates, which paintEvent() maps to the widget. A
// 1920x1080 frame in a 400x300 view becomes 400x225 at (0, 37.5) with AspectFit, and about 533x300
// starting near x = -67 with AspectFill, where the widget's edge crops it.
QRectF MoviePlayerView::videoRect() const
{
    if (m_frame.isNull())
        return {};
    const QSizeF view = boundsSize();
    QSizeF shown = m_frame.size();
    switch (m_mode) {
    case ScalingMode::None: break;
    case ScalingMode::AspectFit: shown.scale(view, Qt::KeepAspectRatio); break;
    case ScalingMode::AspectFill: shown.scale(view, Qt::KeepAspectRatioByExpanding); break;
    case ScalingMode::Fill: shown = view; break;
    }
    return QRectF(QPointF((view.width() - shown.width()) / 2, (view.height() - shown.height()) / 2), shown);
}

void MoviePlayerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_rotation != 0) {
        const QSizeF bounds = boundsSize();
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the widget's centre, turns, then steps back by half the unturned
        // size, so that drawing from (0, 0) to bounds lands turned. For a 320x480 widget with
        // bounds of 480x320 at a quarter turn, (0, 0) falls on the widget's top right corner.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(m_rotation * 180.0 / std::numbers::pi);
        painter.translate(-bounds.width() / 2.0, -bounds.height() / 2.0);
        painter.fillRect(QRectF(QPointF(0, 0), bounds), Qt::black);
    } else {
        painter.fillRect(rect(), Qt::black);
    }
    if (!m_frame.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(videoRect(), m_frame);
    }
    if (m_message.isEmpty())
        return;
    // On a dimmed picture, in the turned picture's own upright frame.
    const QRectF bounds(QPointF(0, 0), m_rotation != 0 ? boundsSize() : QSizeF(size()));
    painter.fillRect(bounds, QColor(0, 0, 0, 140));
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(bounds.adjusted(10, 0, -10, 0), Qt::AlignCenter | Qt::TextWordWrap, m_message);
}

QSizeF MoviePlayerView::boundsSize() const
{
    return m_rotation != 0 ? m_turnedBounds : QSizeF(size());
}

QPointF MoviePlayerView::turnedCentre() const
{
    // The floating-point rectangle gives the true middle: 160 for a width of 320, where
    // QRect::center() would give 159.
    return QRectF(geometry()).center();
}

// Absolute sine and cosine make the result hold in all four quadrants. A size of 480x320 turned by
// a quarter covers 320x480.
QRectF MoviePlayerView::coveredRect(const QPointF& centre, const QSizeF& size, double radians)
{
    const double c = std::abs(std::cos(radians));
    const double s = std::abs(std::sin(radians));
    const QSizeF covered(size.width() * c + size.height() * s, size.width() * s + size.height() * c);
    return QRectF(centre - QPointF(covered.width() / 2, covered.height() / 2), covered);
}

void MoviePlayerView::setTurnedFrame(const QPointF& centre, const QSizeF& boundsSize, double radians)
{
    m_rotation = radians;
    m_turnedBounds = radians != 0 ? boundsSize : QSizeF();
    // Only a turn by whole quarter turns covers every pixel of the widget.
    const double quarters = radians / (std::numbers::pi / 2);
    // A quarter turn gives 1 and stays opaque; an eighth gives 0.5, so Qt has to paint what lies
    // behind the uncovered corners. The tolerance absorbs rounding in the division.
    setAttribute(Qt::WA_OpaquePaintEvent, std::abs(quarters - std::round(quarters)) < 1e-9);
    setGeometry(coveredRect(centre, boundsSize, radians).toRect());
    update();
}

QVariantAnimation* MoviePlayerView::animateTurnedFrame(const QPointF& centre, const QSizeF& boundsSize, double radians,
                                                       double seconds, const QList<QWidget*>& companions,
                                                       Animation::Completion completion)
{
    const QPointF fromCentre = turnedCentre();
    // The parameter of the same name hides the method, hence this->.
    const QSizeF fromSize = this->boundsSize();
    const double fromTurn = m_rotation;
    // A companion may be deleted while the animation runs; the guarded pointer is then null and
    // the step skips it.
    QList<QPointer<QWidget>> others;
    for (QWidget* companion : companions)
        others.append(companion);
    // Blends centre, size and angle in a straight line from the values captured above: at t = 0.5,
    // a turn from 0 to a quarter stands at an eighth. Companions get the same rectangle, so they
    // must share the view's parent.
    auto step = [this, others, fromCentre, fromSize, fromTurn, centre, boundsSize, radians](double t) {
        const QPointF c = fromCentre + (centre - fromCentre) * t;
        const QSizeF size = fromSize + (boundsSize - fromSize) * t;
        const double turn = fromTurn + (radians - fromTurn) * t;
        setTurnedFrame(c, size, turn);
        for (const QPointer<QWidget>& companion : others) {
            if (companion)
                companion->setGeometry(coveredRect(c, size, turn).toRect());
        }
    };
    return Animation::animateKeyed(this, "turn", seconds, step, std::move(completion));
}

// newParent must not be null; both callers check it. Companions are raised first and the view
// last, which leaves the picture above them.
void MoviePlayerView::moveOnto(QWidget* newParent, const QList<QWidget*>& companions)
{
    for (QWidget* companion : companions) {
        if (!companion)
            continue;
        const QPoint origin = companion->mapToGlobal(QPoint(0, 0));
        const QSize size = companion->size();
        companion->setParent(newParent);
        companion->setGeometry(QRect(newParent->mapFromGlobal(origin), size));
        // setParent() hides a widget, so it has to be shown again.
        companion->show();
        companion->raise();
    }
    // Centre and size are read before setParent(), while the view still has its old place on
    // screen.
    const QPointF centre = mapToGlobal(QPointF(width() / 2.0, height() / 2.0));
    const QSizeF bounds = boundsSize();
    setParent(newParent);
    setTurnedFrame(newParent->mapFromGlobal(centre), bounds, m_rotation);
    show();
    raise();
}

QVariantAnimation* MoviePlayerView::turnOntoWindow(QWidget* window, double seconds, const QList<QWidget*>& companions,
                                                   Animation::Completion completion)
{
    if (!window)
        return nullptr;
    moveOnto(window, companions);
    const QSizeF windowSize = window->size();
    // Width and height change places because of the quarter turn: for a 320x480 window the target
    // is 480x320, which covers 320x480 once turned. A null window returns earlier, without calling
    // completion.
    return animateTurnedFrame(QPointF(windowSize.width() / 2, windowSize.height() / 2),
                              QSizeF(windowSize.height(), windowSize.width()), std::numbers::pi / 2, seconds,
                              companions, std::move(completion));
}

QVariantAnimation* MoviePlayerView::turnBackInto(QWidget* parent, const QRect& frame, double seconds,
                                                 const QList<QWidget*>& companions, Animation::Completion completion)
{
    if (!parent)
        return nullptr;
    moveOnto(parent, companions);
    // At t = 1 the blended angle is exactly 0, so setTurnedFrame() drops the stored size and the
    // widget's own size counts again.
    return animateTurnedFrame(QRectF(frame).center(), QSizeF(frame.size()), 0, seconds, companions,
                              std::move(completion));
}

} // namespace platform
