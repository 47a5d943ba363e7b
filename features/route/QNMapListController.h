#pragma once

#include "base/QNBaseViewController.h"
#include "platform/MapViewDelegate.h"
#include "platform/PointAnnotation.h"

#include <QGeoCoordinate>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace platform {
class MapView;
}

// Several named points on a map ("地图"), all fitted in once the map has loaded; tapping a
// point's callout opens the route page to a copy of that point.
class QNMapListController : public QNBaseViewController, public platform::MapViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNMapListController(QObject* parent = nullptr);
    // For openers through the class registry: the points by their coordinates (map kit datum)
    // and titles (matched by position; a missing title is empty).
    Q_INVOKABLE QNMapListController(const QList<QGeoCoordinate>& coordinates, const QStringList& titles,
                                    QObject* parent = nullptr);
    ~QNMapListController() override;

    QList<std::shared_ptr<platform::PointAnnotation>> annotations() const { return m_annotations; }
    // Before the view loads.
    void setAnnotations(const QList<std::shared_ptr<platform::PointAnnotation>>& annotations)
    {
        m_annotations = annotations;
    }

    platform::MapView* mapView();

    void mapViewDidFinishLoading(platform::MapView* mapView) override;
    void annotationViewForBubble(platform::MapView* mapView, platform::MapAnnotationView* view) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    QList<std::shared_ptr<platform::PointAnnotation>> m_annotations;
    QPointer<platform::MapView> m_mapView;
};
