#pragma once

#include "platform/CoordinateConverter.h"
#include "platform/Error.h"
#include "platform/RouteLine.h"
#include "platform/RouteNode.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

class NavigationGuidanceViewController;
class Window;

// The turn-by-turn navigation service, started with the map key. startAsync() calls exactly
// one of its callbacks on the main loop.
//
// Route planning: startRoutePlan() plans a driving route from the first node to the last with
// the map kit's route search and calls exactly one of its callbacks (none once the context is
// gone); showGuidance() then shows the guidance screen of the planned route in a window of its
// own (landscape: the phone's screen turned), which follows the user's position until
// "退出导航" closes it. The same screen is the hand-off that pages make to the phone's maps
// application: openMapsApplication() plans from the user's position to a destination and shows
// it.
class NavigationService {
public:
    static inline const QString ErrorDomain = QStringLiteral("NavigationServiceErrorDomain");

    using PlanFinished = std::function<void()>;
    using PlanFailed = std::function<void(const Error& error)>;

    static NavigationService& shared();

    void initWithKey(const QString& key);
    void startAsync(std::function<void()> success, std::function<void(const Error&)> failure);
    bool isStarted() const { return m_started; }

    // False (nothing is called) with fewer than two nodes or a node without a location; fails
    // while the service is not started.
    bool startRoutePlan(const QList<RouteNode>& nodes, CoordinateConverter::Datum datum, const QObject* context,
                        PlanFinished finished, PlanFailed failed);
    std::optional<RouteLine> plannedRoute() const { return m_planned; }

    // Nullptr without a planned route.
    NavigationGuidanceViewController* showGuidance(bool landscape);
    NavigationGuidanceViewController* guidancePage() const;
    void closeGuidance();

    // Whether the maps application can take a destination (a map service is configured).
    bool canOpenMapsApplication() const;
    // Plans a driving route from the user's position to the destination and shows its guidance;
    // false when the maps application cannot be opened.
    bool openMapsApplication(const RouteNode& destination, CoordinateConverter::Datum datum);

private:
    NavigationService() = default;

    QString m_key;
    bool m_started = false;
    std::optional<RouteLine> m_planned;
    CoordinateConverter::Datum m_plannedDatum = CoordinateConverter::Datum::MapKit;
    quint64 m_planNumber = 0;
    QPointer<Window> m_guidanceWindow;
};

} // namespace platform
