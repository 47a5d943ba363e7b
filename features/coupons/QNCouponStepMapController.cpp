/*
 * Couples a map with the strip of step pages below it. When the pager reports a step, showStep()
 * asks the subclass for that step's line and moves the map to it, while the subclass also supplies
 * the pages and the whole-route view. The pager exists only after this class's viewDidLoad(), so a
 * subclass must call that before it uses stepPager().
 */
#include "features/coupons/QNCouponStepMapController.h"

#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponStepPager.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/BarButtonItem.h"
#include "platform/MapView.h"
#include "platform/NavigationItem.h"
#include "platform/ViewColors.h"

QNCouponStepMapController::QNCouponStepMapController(int scrollerHeight, const QColor& lineColor, QObject* parent)
    : QNBaseViewController(parent)
    , m_scrollerHeight(scrollerHeight)
    , m_lineColor(lineColor)
{
    setTitle(QStringLiteral("路线详情"));
}

QNCouponStepMapController::~QNCouponStepMapController()
{
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

platform::MapView* QNCouponStepMapController::mapView()
{
    if (!m_mapView)
        m_mapView = QNCouponMaps::systemMapView(view(), this);
    return m_mapView;
}

void QNCouponStepMapController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        QStringLiteral("概览"), [this] { show(); }, this));
    m_pager = new QNCouponStepPager(m_scrollerHeight, view());
    connect(m_pager, &QNCouponStepPager::stepShown, this, &QNCouponStepMapController::showStep);
    mapView();
    viewWillLayoutSubviews();
}

void QNCouponStepMapController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    // A layout pass before the pager exists has nothing to arrange; viewDidLoad() runs the layout
    // again once it does.
    if (!m_pager)
        return;
    // The map takes the rest above the strip and its dots.
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    const int pagerHeight = m_scrollerHeight + QNCouponStepPager::PageControlHeight;
    // With height 600, top 64 and a 50-high scroller, the strip is 66 high and starts at 534,
    // leaving the map 470. In a very short view the strip starts at top, so the map's height falls
    // to 0 and not below.
    const int pagerTop = std::max(top, view()->height() - pagerHeight);
    mapView()->setGeometry(0, top, width, pagerTop - top);
    m_pager->setGeometry(0, pagerTop, width, pagerHeight);
}

void QNCouponStepMapController::viewDidAppear(bool animated)
{
    QNBaseViewController::viewDidAppear(animated);
    layOutSteps();
}

void QNCouponStepMapController::showStep(int index)
{
    const QList<QGeoCoordinate> line = stepLine(index);
    // A step without a line leaves the map where it is.
    if (!line.isEmpty())
        mapView()->setVisibleMapRect(QNCouponMaps::boundingMapRect(line));
}

std::optional<platform::MapPolylineRenderer> QNCouponStepMapController::rendererForPolyline(
    platform::MapView*, const std::shared_ptr<platform::MapPolyline>&)
{
    return platform::MapPolylineRenderer{m_lineColor, 5, 0.5};
}
