#pragma once

#include "base/QNBaseViewController.h"
#include "platform/MapViewDelegate.h"
#include "platform/PointAnnotation.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace platform {
class MapView;
}

// Picking a point on a map ("我的位置"): a marker starts at the given start point, a tap on the
// map moves it there, and "选择" hands its coordinate to the block and pops the page (nothing
// without a block).
class QNMapSelectController : public QNBaseViewController, public platform::MapViewDelegate {
    Q_OBJECT
public:
    using ViewDidLoadBlock = std::function<void(double latitude, double longitude)>;

    Q_INVOKABLE explicit QNMapSelectController(QObject* parent = nullptr);
    ~QNMapSelectController() override;

    std::shared_ptr<platform::PointAnnotation> fromPointAnnotation() const { return m_fromPointAnnotation; }
    // Before the view loads.
    void setFromPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation)
    {
        m_fromPointAnnotation = std::move(annotation);
    }
    void setViewDidLoadBlock(ViewDidLoadBlock block) { m_viewDidLoadBlock = std::move(block); }

    platform::MapView* mapView();
    std::shared_ptr<platform::PointAnnotation> pointAnnotation() const { return m_pointAnnotation; }

    void send();
    void refreshMap();

    void onClickedMapBlank(platform::MapView* mapView, const QGeoCoordinate& coordinate) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    std::shared_ptr<platform::PointAnnotation> m_fromPointAnnotation;
    std::shared_ptr<platform::PointAnnotation> m_pointAnnotation;
    ViewDidLoadBlock m_viewDidLoadBlock;
    QPointer<platform::MapView> m_mapView;
};
