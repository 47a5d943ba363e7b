#pragma once

#include "base/QNBaseViewController.h"
#include "platform/MapViewDelegate.h"

#include <QColor>
#include <QGeoCoordinate>
#include <QPointer>

class QNCouponStepPager;

namespace platform {
class MapView;
}

// A route's steps under the system map ("路线详情"): the map over a strip of one page per step,
// laid out again each time the page comes on screen; the map follows the step on screen (to the
// bounding rectangle of its line) and "概览" shows the whole route. Lines are drawn 5 points
// wide in the page's colour at alpha 0.5.
class QNCouponStepMapController : public QNBaseViewController, public platform::MapViewDelegate {
    Q_OBJECT
public:
    QNCouponStepMapController(int scrollerHeight, const QColor& lineColor, QObject* parent = nullptr);
    ~QNCouponStepMapController() override;

    platform::MapView* mapView();
    QNCouponStepPager* stepPager() const { return m_pager; }

    // "概览": the whole route.
    virtual void show() = 0;

    std::optional<platform::MapPolylineRenderer> rendererForPolyline(
        platform::MapView* mapView, const std::shared_ptr<platform::MapPolyline>& polyline) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    // Fills the strip with the steps' pages.
    virtual void layOutSteps() = 0;
    // The line of a step; empty when it has none.
    virtual QList<QGeoCoordinate> stepLine(int index) const = 0;

private:
    void showStep(int index);

    int m_scrollerHeight = 0;
    QColor m_lineColor;
    QPointer<platform::MapView> m_mapView;
    QNCouponStepPager* m_pager = nullptr;
};
