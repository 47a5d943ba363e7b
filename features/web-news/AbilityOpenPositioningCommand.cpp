/*
 * Asks the device for its position and stops at the first callback of either kind. The manager
 * reports to this command, and a fix goes to the virtual result step, which a subclass overrides
 * to answer the page.
 */
#include "features/web-news/AbilityOpenPositioningCommand.h"

platform::LocationManager* AbilityOpenPositioningCommand::locationManager()
{
    // Made on the first run and kept as a child of the command, so later runs reuse the same
    // settings and delegate.
    if (!m_locationManager) {
        m_locationManager = new platform::LocationManager(this);
        m_locationManager->setDesiredAccuracy(platform::LocationManager::AccuracyBest);
        m_locationManager->setDistanceFilter(1);
        m_locationManager->setDelegate(this);
    }
    return m_locationManager;
}

void AbilityOpenPositioningCommand::executeWithArguments(const QVariantMap& arguments)
{
    AbilityOpenCommand::executeWithArguments(arguments);
    locationManager()->startUpdatingLocation();
}

void AbilityOpenPositioningCommand::positiongResultOutPut(const QGeoPositionInfo&)
{
}

void AbilityOpenPositioningCommand::didUpdateLocations(platform::LocationManager* manager,
                                                       const QList<QGeoPositionInfo>& locations)
{
    // Stopped before the result step, since updates would otherwise go on reporting.
    manager->stopUpdatingLocation();
    if (!locations.isEmpty())
        positiongResultOutPut(locations.last());
}

void AbilityOpenPositioningCommand::didFailWithError(platform::LocationManager* manager, const platform::Error&)
{
    manager->stopUpdatingLocation();
    executeJavascriptInWebViewIsSuccess(false);
}
