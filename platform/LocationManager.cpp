/*
 * Passes fixes from the shared position source to a delegate. Continuous updating and a single
 * request are separate flags over one attachment: either attaches, and the source is released once
 * neither needs it. m_attached keeps acquire and release in pairs.
 */
#include "platform/LocationManager.h"

#include "platform/Clock.h"
#include "platform/PositionSource.h"

#include <QTimer>

namespace platform {

LocationManager::LocationManager(QObject* parent)
    : QObject(parent)
{
}

LocationManager::~LocationManager()
{
    detach();
}

void LocationManager::attach()
{
    if (m_attached)
        return;
    PositionSource& source = PositionSource::shared();
    if (!source.isAvailable()) {
        // Put off to the event loop so the delegate is not called from inside the start call. The
        // timer is dropped if the manager is destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_continuous = false;
            m_oneFix = false;
            fail(PositionSource::unavailableError());
        });
        return;
    }
    m_attached = true;
    connect(&source, &PositionSource::positionUpdated, this, &LocationManager::deliver);
    connect(&source, &PositionSource::failed, this, &LocationManager::fail);
    source.acquire();
}

void LocationManager::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    PositionSource& source = PositionSource::shared();
    disconnect(&source, nullptr, this, nullptr);
    source.release();
}

void LocationManager::startUpdatingLocation()
{
    m_continuous = true;
    attach();
}

void LocationManager::stopUpdatingLocation()
{
    m_continuous = false;
    // A single request still waiting for its fix keeps the source.
    if (!m_oneFix)
        detach();
}

void LocationManager::requestLocation()
{
    m_oneFix = true;
    attach();
    // A second request while one is waiting shares its timeout and does not extend it.
    if (!m_attached || m_oneFixTimeout)
        return;
    m_oneFixTimeout = Clock::current().scheduleAfter(
        OneFixTimeoutMs,
        [this] {
            // The request is fully ended before the delegate hears of it, so the delegate can
            // start a new one from the callback.
            m_oneFixTimeout = 0;
            if (!m_oneFix)
                return;
            m_oneFix = false;
            if (!m_continuous)
                detach();
            fail(Error{PositionSource::ErrorDomain, PositionSource::LocationUnknownError,
                       QStringLiteral("location unknown: no fix came")});
        },
        this);
}

void LocationManager::deliver(const QGeoPositionInfo& position)
{
    // Measured from the last fix delivered, not the last received, so small steps add up: with a
    // filter of 100, fixes at 40 and 80 metres are dropped and one at 120 passes. A single request
    // takes any fix.
    const bool filtered = m_distanceFilter > 0 && m_location.isValid()
        && m_location.coordinate().distanceTo(position.coordinate()) < m_distanceFilter;
    if (filtered && !m_oneFix)
        return;
    m_location = position;
    if (m_oneFix) {
        m_oneFix = false;
        Clock::current().cancel(m_oneFixTimeout);
        m_oneFixTimeout = 0;
        if (!m_continuous)
            detach();
    }
    if (LocationManagerDelegate* delegate = m_delegate.get())
        delegate->didUpdateLocations(this, {position});
}

// A failure signalled by the source changes no flags, so later fixes still get through.
void LocationManager::fail(const Error& error)
{
    if (LocationManagerDelegate* delegate = m_delegate.get())
        delegate->didFailWithError(this, error);
}

} // namespace platform
