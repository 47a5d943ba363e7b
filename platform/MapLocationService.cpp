/*
 * Passes fixes from the shared position source on to a signal and a delegate, converted to the
 * chosen datum. Starting connects to the source and acquires it, stopping disconnects and releases
 * it, and m_running keeps the two paired. A fix without a direction leaves the last heading in
 * place.
 */
#include "platform/MapLocationService.h"

#include "platform/PositionSource.h"

#include <QTimer>
#include <cmath>

namespace platform {

MapLocationService::MapLocationService(QObject* parent)
    : QObject(parent)
{
}

MapLocationService::~MapLocationService()
{
    // A service destroyed while running still owes the source a release(); the delegate is not
    // told.
    if (m_running) {
        disconnect(&PositionSource::shared(), nullptr, this, nullptr);
        PositionSource::shared().release();
    }
}

void MapLocationService::startUserLocationService()
{
    if (m_running)
        return;
    PositionSource& source = PositionSource::shared();
    if (MapLocationServiceDelegate* delegate = m_delegate.get())
        delegate->willStartLocatingUser(this);
    if (!source.isAvailable()) {
        // Queued so that the failure comes after this call has returned; the timer is dropped if
        // the service is destroyed first. m_running stays false, so a later start tries again.
        QTimer::singleShot(0, this, [this] {
            if (MapLocationServiceDelegate* delegate = m_delegate.get())
                delegate->didFailToLocateUserWithError(this, PositionSource::unavailableError());
        });
        return;
    }
    m_running = true;
    m_userLocation.updating = true;
    // Connected before acquire(), so that nothing reported during that call is missed.
    connect(&source, &PositionSource::positionUpdated, this, &MapLocationService::positionUpdated);
    connect(&source, &PositionSource::failed, this, [this](const Error& error) {
        if (MapLocationServiceDelegate* delegate = m_delegate.get())
            delegate->didFailToLocateUserWithError(this, error);
    });
    source.acquire();
}

void MapLocationService::stopUserLocationService()
{
    if (!m_running)
        return;
    // Cleared before the delegate is called, so it may start the service again from
    // didStopLocatingUser().
    m_running = false;
    m_userLocation.updating = false;
    PositionSource& source = PositionSource::shared();
    disconnect(&source, nullptr, this, nullptr);
    source.release();
    if (MapLocationServiceDelegate* delegate = m_delegate.get())
        delegate->didStopLocatingUser(this);
}

void MapLocationService::positionUpdated(const QGeoPositionInfo& position)
{
    QGeoPositionInfo converted = position;
    converted.setCoordinate(
        CoordinateConverter::convert(position.coordinate(), CoordinateConverter::Datum::Device, m_datum));
    // Kept for the comparison below: after 90, another 90 reports the location only, while 95
    // reports the heading too.
    const std::optional<double> oldHeading = m_userLocation.heading;
    m_userLocation.location = converted;
    if (position.hasAttribute(QGeoPositionInfo::Direction))
        m_userLocation.heading = position.attribute(QGeoPositionInfo::Direction);
    emit userLocationUpdated(m_userLocation);
    MapLocationServiceDelegate* delegate = m_delegate.get();
    if (!delegate)
        return;
    delegate->didUpdateUserLocation(this, m_userLocation);
    // The delegate may have been taken away during didUpdateUserLocation(), so it is fetched
    // again.
    if (m_userLocation.heading && m_userLocation.heading != oldHeading && m_delegate.get())
        m_delegate.get()->didUpdateUserHeading(this, m_userLocation);
}

} // namespace platform
