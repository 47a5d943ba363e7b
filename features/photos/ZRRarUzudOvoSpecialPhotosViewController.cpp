/*
 * Shows with plain Qt widgets what a moved bounds origin does to a sub-view. A QWidget has no
 * bounds origin of its own, so the offset is worked into the child's geometry by hand, and the
 * untranslated rectangles are what gets logged.
 */
#include "features/photos/ZRRarUzudOvoSpecialPhotosViewController.h"

#include "base/BaseLogging.h"
#include "platform/ClassRegistry.h"
#include "platform/View.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoSpecialPhotosViewController)

ZRRarUzudOvoSpecialPhotosViewController::ZRRarUzudOvoSpecialPhotosViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void ZRRarUzudOvoSpecialPhotosViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    // The bounds keep the frame's size, so the frame stays; their origin moves the sub-views.
    const QRectF redFrame(100, 20, 200, 200);
    const QRectF redBounds(-30, -30, 200, 200);
    auto* red = new QWidget(view());
    platform::ViewColors::setBackgroundColor(red, Qt::red);
    red->setGeometry(redFrame.toRect());

    const QRectF yellowFrame(0, 0, 100, 100);
    auto* yellow = new QWidget(red);
    platform::ViewColors::setBackgroundColor(yellow, Qt::yellow);
    // Subtracting the bounds origin turns (0, 0) into (30, 30) inside the red widget, which is
    // (130, 50) in the page's view.
    yellow->setGeometry(yellowFrame.translated(-redBounds.topLeft()).toRect());

    qCInfo(lcBase).noquote() << QStringLiteral("view1 frame:%1========view1 bounds:%2")
                                    .arg(platform::View::rectText(redFrame), platform::View::rectText(redBounds));
    // Logs the frame before the shift, so it reads as origin (0, 0) although the widget sits at
    // (30, 30).
    qCInfo(lcBase).noquote() << QStringLiteral("view2 frame:%1========view2 bounds:%2")
                                    .arg(platform::View::rectText(yellowFrame),
                                         platform::View::rectText(QRectF(QPointF(), yellowFrame.size())));
}
