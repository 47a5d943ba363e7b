#pragma once

#include "platform/MapLocationService.h"
#include "platform/MapPolyline.h"
#include "platform/MapView.h"
#include "platform/RouteLine.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <memory>

class QLabel;

namespace platform {

class Button;

// The navigation kit's guidance screen, laid out in landscape: the planned route on a map that
// follows the user's position (in the route's datum), the step being driven with its
// instruction and the distance to its end, what remains of the route, and "退出导航", which
// closes the screen.
class NavigationGuidanceViewController : public ViewController, public MapLocationServiceDelegate {
    Q_OBJECT
public:
    NavigationGuidanceViewController(const RouteLine& route, CoordinateConverter::Datum datum,
                                     QObject* parent = nullptr);
    ~NavigationGuidanceViewController() override;

    RouteLine route() const { return m_route; }
    MapView* mapView() const { return m_mapView; }
    // The step followed now, and the texts shown.
    int currentStepIndex() const { return m_currentStep; }
    QString instructionText() const;
    QString remainingText() const;
    Button* exitButton() const { return m_exitButton; }

    // Follows a position (in the route's datum): picks the step nearest to it.
    void followPosition(const QGeoCoordinate& position);

    void didUpdateUserLocation(MapLocationService* service, const UserLocation& userLocation) override;

signals:
    void exitRequested();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    void showStep();

    RouteLine m_route;
    CoordinateConverter::Datum m_datum;
    QPointer<MapView> m_mapView;
    QLabel* m_instruction = nullptr;
    QLabel* m_remaining = nullptr;
    Button* m_exitButton = nullptr;
    std::shared_ptr<MapPolyline> m_line;
    MapLocationService* m_locationService = nullptr;
    int m_currentStep = 0;
    QGeoCoordinate m_position;
};

} // namespace platform
