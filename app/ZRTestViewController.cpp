/*
 * Shows three coloured rectangles to demonstrate how a view's bounds move and resize things, and
 * logs the figures. viewDidLoad() works the geometry out itself, since a QWidget has no bounds
 * origin to set: frameForBoundsSize() gives the resized frame, and the sub-view is shifted by
 * hand.
 */
#include "app/ZRTestViewController.h"

#include "app/AppLogging.h"
#include "platform/Animation.h"
#include "platform/ClassRegistry.h"
#include "platform/View.h"
#include "platform/ViewColors.h"

#include <QWidget>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRTestViewController)

namespace {

QWidget* colouredView(QWidget* parent, const QColor& colour, const QRect& frame)
{
    auto* view = new QWidget(parent);
    platform::ViewColors::setBackgroundColor(view, colour);
    view->setGeometry(frame);
    return view;
}

} // namespace

ZRTestViewController::ZRTestViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

// Example: frame (50, 20, 200, 200) has its centre at (150, 120), so size 100 x 200 gives (100,
// 20, 100, 200).
QRectF ZRTestViewController::frameForBoundsSize(const QRectF& frame, const QSizeF& boundsSize)
{
    QRectF resized(QPointF(), boundsSize);
    resized.moveCenter(frame.center());
    return resized;
}

void ZRTestViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    colouredView(view(), Qt::blue, QRect(50, 20, 200, 300));

    // Bounds (-30, -30, 100, 200): the frame keeps its centre and takes the bounds' size, and
    // the sub-views move by the negated bounds origin.
    const QRectF redFrame(50, 20, 200, 200);
    const QRectF redBounds(-30, -30, 100, 200);
    const QRectF shownFrame = frameForBoundsSize(redFrame, redBounds.size());
    QWidget* red = colouredView(view(), Qt::red, shownFrame.toRect());
    platform::Animation::setOpacity(red, 0.5);
    qCInfo(lcApp).noquote() << QStringLiteral("view1 frame:%1========view1 bounds:%2")
                                   .arg(platform::View::rectText(shownFrame), platform::View::rectText(redBounds));

    const QRectF yellowFrame(0, 0, 100, 100);
    // (0, 0) less (-30, -30) puts the yellow view at (30, 30) inside the red one; both are 100
    // wide, so its right 30 are clipped.
    colouredView(red, Qt::yellow, yellowFrame.translated(-redBounds.topLeft()).toRect());
    // Logs the yellow frame before the shift, in the red view's bounds coordinates.
    qCInfo(lcApp).noquote() << QStringLiteral("view2 frame:%1========view2 bounds:%2")
                                   .arg(platform::View::rectText(yellowFrame),
                                        platform::View::rectText(QRectF(QPointF(), yellowFrame.size())));
}
