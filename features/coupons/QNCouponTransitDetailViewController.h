#pragma once

#include "features/coupons/QNCouponStepMapController.h"
#include "features/coupons/QNCouponTransitStepModel.h"

#include <QJsonArray>
#include <memory>

namespace platform {
class MapPolyline;
}

// One transit plan of the web direction service: the plan's overview line (the first
// alternative of each leg) with a start pin, an end pin and a pin at the start of every later
// step, over one page per step record.
class QNCouponTransitDetailViewController : public QNCouponStepMapController {
    Q_OBJECT
public:
    static constexpr int ScrollerHeight = 50;

    Q_INVOKABLE explicit QNCouponTransitDetailViewController(QObject* parent = nullptr);

    // The plan's "steps" (legs of alternative step dictionaries), before the page is shown.
    void setSteps(const QJsonArray& legs) { m_oriDic = legs; }
    const QList<QNCouponTransitStepModel>& steps() const { return m_steps; }
    const QJsonArray& oriDic() const { return m_oriDic; }
    std::shared_ptr<platform::MapPolyline> polyline() const { return m_polyline; }

    // The page text of a step.
    static QString stepText(const QNCouponTransitStepModel& step);

    void show() override;
    void routes() { layOutSteps(); }
    void annotations(const QList<QNCouponTransitStepModel>& steps);

    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;

protected:
    void viewDidLoad() override;
    void layOutSteps() override;
    QList<QGeoCoordinate> stepLine(int index) const override;

private:
    QJsonArray m_oriDic;
    QList<QNCouponTransitStepModel> m_steps;
    std::shared_ptr<platform::MapPolyline> m_polyline;
};
