/*
 * Fills the road requests' parameters from the shared app data, so that user id and position come
 * out alike in each of them. loadNearbyStore builds on nearbyParams and hands the result to the
 * shared store before starting its load.
 */
#include "features/traffic/ZRRoadConditionRequests.h"

#include "app/ZRRoadConditionAppData.h"
#include "services/platformserver/ZRAppData.h"

QString ZRRoadConditionRequests::userId()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    return data.userInfo ? data.userInfo->userId.toString() : QString();
}

std::pair<QString, QString> ZRRoadConditionRequests::latitudeAndLongitude()
{
    const QGeoCoordinate at = ZRAppData::shareInstance().currentMapCoordinate();
    const bool known = at.isValid();
    // A valid latitude of 31.2304 becomes "31.230400"; an invalid coordinate gives "0.000000" for
    // both values.
    return {QString::asprintf("%f", known ? at.latitude() : 0.0),
            QString::asprintf("%f", known ? at.longitude() : 0.0)};
}

std::shared_ptr<ZRNearbyRoadConditionInterfaceParams> ZRRoadConditionRequests::nearbyParams(
    const QString& distance, const QString& defaultMinutes)
{
    auto params = std::make_shared<ZRNearbyRoadConditionInterfaceParams>();
    params->userID = userId();
    std::tie(params->latitude, params->longitude) = latitudeAndLongitude();
    params->distance = distance;
    params->showCount = QStringLiteral("");
    params->default_minutes = defaultMinutes;
    return params;
}

std::shared_ptr<ZRUserCollectionInterfaceParams> ZRRoadConditionRequests::collectedParams()
{
    auto params = std::make_shared<ZRUserCollectionInterfaceParams>();
    params->userID = userId();
    std::tie(params->latitude, params->longitude) = latitudeAndLongitude();
    return params;
}

bool ZRRoadConditionRequests::loadNearbyStore(const QString& distance, const QString& defaultMinutes)
{
    // Tested before setParams, so a refused call leaves the store with the parameters and content
    // it had.
    if (!ZRAppData::shareInstance().currentLocation().coordinate().isValid())
        return false;
    ZRNearbyRoadConditionInterfaceStore* store = ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore();
    // The load call takes only its two handlers, so the parameters have to be in the store first.
    store->setParams(nearbyParams(distance, defaultMinutes));
    store->loadDataWithCompletionHandler([](const QVariant&) {}, [](const platform::Error&) {});
    return true;
}
