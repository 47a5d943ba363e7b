/*
 * Plans one driving route at a time and shows it in a guidance window. The order of calls is
 * initWithKey(), startAsync(), startRoutePlan() and then showGuidance(), which reads the route
 * that the last successful plan stored. openMapsApplication() runs the last two steps itself,
 * through a locator object that first asks for the user's position. Both the stored route and the
 * window belong to the shared service, so a new window replaces the previous one.
 */
#include "platform/NavigationService.h"

#include "platform/CallbackContext.h"
#include "platform/Dispatch.h"
#include "platform/LocationManager.h"
#include "platform/MapManager.h"
#include "platform/NavigationGuidanceViewController.h"
#include "platform/RouteSearch.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <QPointer>

namespace platform {

namespace navigationservice {

// One fix of the user's position for the hand-off, then the plan.
class HandOffLocator : public QObject, public LocationManagerDelegate {
public:
    HandOffLocator(RouteNode destination, CoordinateConverter::Datum datum)
        : m_destination(std::move(destination))
        , m_datum(datum)
    {
        // The delegate has to be set before the request, so that no answer can arrive without a
        // receiver.
        m_manager.setDelegate(this);
        m_manager.requestLocation();
    }
    void didUpdateLocations(LocationManager*, const QList<QGeoPositionInfo>& locations) override
    {
        // The position comes in the device's datum while the destination is in m_datum; both nodes
        // must share one datum before they go into the same plan.
        const QGeoCoordinate from = CoordinateConverter::convert(locations.constLast().coordinate(),
                                                                 CoordinateConverter::Datum::Device, m_datum);
        // The context is null because this object is gone before the route arrives; the callback
        // therefore captures nothing and goes through the shared service. The empty failure
        // callback means that a failed plan shows nothing.
        NavigationService::shared().startRoutePlan({RouteNode{from, QStringLiteral("我的位置")}, m_destination},
                                                   m_datum, nullptr,
                                                   [] { NavigationService::shared().showGuidance(true); }, {});
        // Deferred, because this runs inside a callback of m_manager, which is a member and would
        // be destroyed with this object.
        deleteLater();
    }
    void didFailWithError(LocationManager*, const Error&) override { deleteLater(); }

private:
    LocationManager m_manager;
    RouteNode m_destination;
    CoordinateConverter::Datum m_datum;
};

} // namespace navigationservice

NavigationService& NavigationService::shared()
{
    static NavigationService service;
    return service;
}

void NavigationService::initWithKey(const QString& key)
{
    m_key = key;
    // A new key needs a new startAsync() before routes can be planned.
    m_started = false;
}

void NavigationService::startAsync(std::function<void()> success, std::function<void(const Error&)> failure)
{
    // The state is settled before this returns; only the callback waits for the main loop. The
    // check covers the form of the key alone.
    m_started = MapManager::isWellFormedKey(m_key);
    if (m_started) {
        dispatchMain([success = std::move(success)] {
            if (success)
                success();
        });
        return;
    }
    const Error error{ErrorDomain, 1, QStringLiteral("navigation not available: no valid map key")};
    dispatchMain([failure = std::move(failure), error] {
        if (failure)
            failure(error);
    });
}

bool NavigationService::startRoutePlan(const QList<RouteNode>& nodes, CoordinateConverter::Datum datum,
                                       const QObject* context, PlanFinished finished, PlanFailed failed)
{
    // Only the first and last nodes are checked and used; nodes between them do not affect the
    // route.
    if (nodes.size() < 2 || !nodes.constFirst().location.isValid() || !nodes.constLast().location.isValid())
        return false;
    // Each accepted call takes a new number, which outdates searches still running. If plan 1 is
    // pending when plan 2 starts, the counter is 2, so the answer to plan 1 is dropped without
    // calling either callback.
    const quint64 number = ++m_planNumber;
    const CallbackContext guard(context);
    if (!m_started) {
        dispatchMain([guard, failed = std::move(failed)] {
            if (failed && !guard.isGone())
                failed(Error{ErrorDomain, 1, QStringLiteral("navigation not available: the service is not started")});
        });
        return true;
    }
    return RouteSearch::shared()->drivingSearch(
        nodes.constFirst(), nodes.constLast(), datum, context,
        [this, number, datum, guard, finished = std::move(finished),
         failed = std::move(failed)](const RouteSearchResult& result) {
            // Only the latest plan counts.
            if (number != m_planNumber || guard.isGone())
                return;
            if (result.error != MapSearchErrorCode::NoError || result.routes.isEmpty()) {
                if (failed)
                    failed(Error{ErrorDomain, int(result.error), QStringLiteral("route plan failed")});
                return;
            }
            // Written only on success, so after a failed plan showGuidance() still has the earlier
            // route.
            m_planned = result.routes.constFirst();
            m_plannedDatum = datum;
            if (finished)
                finished();
        });
}

NavigationGuidanceViewController* NavigationService::showGuidance(bool landscape)
{
    if (!m_planned)
        return nullptr;
    closeGuidance();
    auto* window = new Window;
    // Closing deletes the window, which also clears the QPointer m_guidanceWindow when the user
    // closes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("导航"));
    const QSize screen = Screen::mainScreen().size();
    // For a 400 x 800 screen, landscape gives a window of 800 x 400.
    window->setFixedSize(landscape ? screen.transposed() : screen);
    auto* page = new NavigationGuidanceViewController(*m_planned, m_plannedDatum);
    QObject::connect(page, &NavigationGuidanceViewController::exitRequested, window, &QWidget::close);
    window->setRootViewController(page);
    window->show();
    m_guidanceWindow = window;
    return page;
}

NavigationGuidanceViewController* NavigationService::guidancePage() const
{
    return m_guidanceWindow ? qobject_cast<NavigationGuidanceViewController*>(m_guidanceWindow->rootViewController())
                            : nullptr;
}

void NavigationService::closeGuidance()
{
    if (m_guidanceWindow)
        m_guidanceWindow->close();
    // Deletion after close() is deferred, so the pointer is cleared here to make guidancePage()
    // return null at once.
    m_guidanceWindow = nullptr;
}

bool NavigationService::canOpenMapsApplication() const
{
    return !MapManager::serviceAddress().isEmpty();
}

bool NavigationService::openMapsApplication(const RouteNode& destination, CoordinateConverter::Datum datum)
{
    if (!canOpenMapsApplication() || !destination.location.isValid())
        return false;
    // The locator has no parent and deletes itself after the first position or error. True
    // therefore means that the request has begun, not that a route was found.
    new navigationservice::HandOffLocator(destination, datum);
    return true;
}

} // namespace platform
