#pragma once

#include "features/coupons/QNCouponStepMapController.h"
#include "platform/Directions.h"
#include "services/station/QNCouponShopModel.h"

// One driving or walking route to a shop: the route's line with a start pin ("当前位置", at the
// answer's source) and an end pin (the shop) over one page per step.
class QNCouponRouteStepController : public QNCouponStepMapController {
    Q_OBJECT
public:
    static constexpr int ScrollerHeight = 44;

    Q_INVOKABLE explicit QNCouponRouteStepController(QObject* parent = nullptr);

    // Before the page is shown.
    void setShopModel(const QNCouponShopModel& shop) { m_shopModel = shop; }
    void setResponse(const platform::Directions::Response& response) { m_response = response; }
    void setRoute(const platform::RouteLine& route) { m_route = route; }

    // The page text of a step.
    static QString stepText(const platform::RouteStep& step);

    void show() override;
    void steps() { layOutSteps(); }

    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;

protected:
    void viewDidLoad() override;
    void layOutSteps() override;
    QList<QGeoCoordinate> stepLine(int index) const override;

private:
    QNCouponShopModel m_shopModel;
    platform::Directions::Response m_response;
    platform::RouteLine m_route;
};
