/*
 * Runs one position search at a time and hands its outcome to a callback. A fix from the location
 * manager starts a reverse geocoding, and its answer, a refusal or a location error all end in
 * finish(). Each search carries a number, and stop() advances it, which makes answers still under
 * way stale.
 */
#include "features/community/QNPlaceFinder.h"

#include "platform/PositionSource.h"
#include "platform/ReverseGeocoder.h"

QNPlaceFinder::QNPlaceFinder(QObject* parent, Naming naming)
    : QObject(parent)
    , m_locationManager(new platform::LocationManager(this))
    , m_naming(naming)
{
    m_locationManager->setDelegate(this);
}

QString QNPlaceFinder::nameOf(const platform::ReverseGeocodeResult& place, Naming naming)
{
    if (naming == Naming::StreetOrName && !place.thoroughfare().isEmpty())
        return place.thoroughfare();
    return place.name();
}

bool QNPlaceFinder::locationServicesEnabled()
{
    return platform::PositionSource::shared().isAvailable();
}

void QNPlaceFinder::start(Found found)
{
    // Ends any earlier search first; its callback is dropped without being called.
    stop();
    m_found = std::move(found);
    m_searching = true;
    m_locationManager->startUpdatingLocation();
}

void QNPlaceFinder::stop()
{
    // If a lookup started under number 1, stopping makes the number 2 and finish() then ignores
    // that lookup's answer.
    ++m_search;
    m_searching = false;
    m_lookingUp = false;
    m_found = nullptr;
    m_locationManager->stopUpdatingLocation();
}

void QNPlaceFinder::didUpdateLocations(platform::LocationManager*, const QList<QGeoPositionInfo>& locations)
{
    // One lookup at a time; the fixes that come meanwhile are not looked up.
    if (!m_searching || m_lookingUp || locations.isEmpty())
        return;
    const QGeoCoordinate coordinate = locations.last().coordinate();
    const quint64 search = m_search;
    m_lookingUp = true;
    QPointer<QNPlaceFinder> self(this);
    const bool asked = platform::ReverseGeocoder::shared()->reverseGeocode(
        coordinate, platform::CoordinateConverter::Datum::Device, this,
        [self, search, coordinate](const platform::ReverseGeocodeResult& result, platform::MapSearchErrorCode code) {
            // The answer may come after the finder is gone, so the pointer is checked before any
            // member is read.
            if (!self)
                return;
            QString name;
            if (code == platform::MapSearchErrorCode::NoError)
                name = nameOf(result, self->m_naming);
            self->finish(search, name, coordinate);
        });
    // A refused lookup still ends the search, with an empty name but the coordinate that was
    // found.
    if (!asked)
        finish(search, QString(), coordinate);
}

void QNPlaceFinder::didFailWithError(platform::LocationManager*, const platform::Error&)
{
    if (m_searching)
        finish(m_search, QString(), QGeoCoordinate());
}

void QNPlaceFinder::finish(quint64 search, const QString& name, const QGeoCoordinate& coordinate)
{
    if (search != m_search || !m_searching)
        return;
    // The callback is taken out before stop() clears it and runs last, so it can call start()
    // again without its new search being cancelled here.
    Found found = std::move(m_found);
    stop();
    if (found)
        found(name, coordinate);
}
