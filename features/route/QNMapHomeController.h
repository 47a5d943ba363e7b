#pragma once

#include "base/QNBaseViewController.h"
#include "features/route/QNCouMapNavToolbarDelegate.h"
#include "platform/AlertViewDelegate.h"
#include "platform/MapLocationService.h"
#include "platform/MapViewDelegate.h"
#include "platform/PointAnnotation.h"
#include "platform/RouteSearchResult.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <QUrl>
#include <memory>
#include <optional>

class QNCouMapNavToolbar;

namespace platform {
class Button;
class MapView;
} // namespace platform

// The route page to one destination ("线路导航"): the destination on a map above the route-kind
// toolbar. Each appearance takes one fix as the start point, then estimates the trip on foot
// (under 1000 metres) or by transit in the start point's city; a kind in the toolbar opens the
// route planning page, "导航" hands the destination to the vendor's navigation application.
// Answers of a superseded estimate are dropped.
class QNMapHomeController : public QNBaseViewController,
                            public platform::MapViewDelegate,
                            public platform::MapLocationServiceDelegate,
                            public QNCouMapNavToolbarDelegate,
                            public platform::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int DownloadAlertTag = 100001;
    static constexpr int ToolbarHeight = 60;

    Q_INVOKABLE explicit QNMapHomeController(QObject* parent = nullptr);
    // For openers through the class registry: the destination's title and coordinate (map kit
    // datum).
    Q_INVOKABLE QNMapHomeController(const QString& title, const QGeoCoordinate& coordinate, QObject* parent = nullptr);
    ~QNMapHomeController() override;

    std::shared_ptr<platform::PointAnnotation> toPointAnnotation() const { return m_toPointAnnotation; }
    // Before the view loads.
    void setToPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation)
    {
        m_toPointAnnotation = std::move(annotation);
    }
    std::shared_ptr<platform::PointAnnotation> fromPointAnnotation() const { return m_fromPointAnnotation; }
    const std::optional<platform::RouteSearchResult>& walkingRouteResult() const { return m_walkingRouteResult; }
    const std::optional<platform::RouteSearchResult>& transitRouteResult() const { return m_transitRouteResult; }

    platform::MapView* mapView();
    QNCouMapNavToolbar* menuToolbar();
    platform::MapLocationService* locationService() const { return m_locService; }
    platform::Button* positionButton() const { return m_positionButton; }

    void positionAction();
    void nativeNavi();
    void refreshDataSource();

    // Whether a trip of that many metres is estimated on foot.
    static bool walksDistance(double metres) { return metres < 1000; }
    // The estimate text of a walking or transit answer.
    static QString estimateText(const platform::RouteSearchResult& result);
    // The vendor navigation application's address to a destination.
    static QUrl navigationURL(const QString& scheme, const QGeoCoordinate& destination, const QString& name,
                              const QString& returnScheme);

    // MapViewDelegate
    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    // MapLocationServiceDelegate
    void didUpdateUserLocation(platform::MapLocationService* service, const platform::UserLocation& location) override;
    // QNCouMapNavToolbarDelegate
    void couMapNavToolbar(int kind) override;
    // AlertViewDelegate
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    void onClickWalkSearch();
    void onClickReverseGeocode();
    void onClickBusSearch(const QString& city);
    void estimateAnswered(const platform::RouteSearchResult& result, quint64 generation);

    std::shared_ptr<platform::PointAnnotation> m_toPointAnnotation;
    std::shared_ptr<platform::PointAnnotation> m_fromPointAnnotation;
    std::optional<platform::RouteSearchResult> m_walkingRouteResult;
    std::optional<platform::RouteSearchResult> m_transitRouteResult;
    QPointer<platform::MapView> m_mapView;
    QPointer<QNCouMapNavToolbar> m_menuToolbar;
    QPointer<platform::Button> m_positionButton;
    platform::MapLocationService* m_locService = nullptr;
    // Counts the estimates; an answer of an older one is dropped.
    quint64 m_generation = 0;
};
