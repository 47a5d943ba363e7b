#pragma once

#include "platform/Error.h"
#include "platform/WeakDelegate.h"

#include <QGeoPositionInfo>
#include <QList>
#include <QObject>

namespace platform {

class LocationManager;

// What a location manager tells its delegate (main thread).
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void didUpdateLocations(LocationManager* manager, const QList<QGeoPositionInfo>& locations)
    {
        Q_UNUSED(manager);
        Q_UNUSED(locations);
    }
    virtual void didFailWithError(LocationManager* manager, const Error& error)
    {
        Q_UNUSED(manager);
        Q_UNUSED(error);
    }
};

// The phone's location manager over the device's position source: continuous fixes
// (startUpdatingLocation) or one (requestLocation), in the device datum. A fix reaches the
// delegate when it is at least distanceFilter metres from the last one delivered (none: every
// fix); desiredAccuracy only records what the caller asks for, as the source gives what it has.
// Without a source the delegate hears didFailWithError (kCLErrorDomain, code 0) on the next
// turn of the main loop.
class LocationManager : public QObject {
    Q_OBJECT
public:
    static constexpr double DistanceFilterNone = -1;
    static constexpr double AccuracyBest = -1;

    explicit LocationManager(QObject* parent = nullptr);
    ~LocationManager() override;

    LocationManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LocationManagerDelegate* delegate) { m_delegate.set(delegate); }

    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres) { m_distanceFilter = metres; }

    // The desktop asks no permission; these only record the wish.
    void requestAlwaysAuthorization() { m_authorizationRequested = true; }
    void requestWhenInUseAuthorization() { m_authorizationRequested = true; }
    bool authorizationRequested() const { return m_authorizationRequested; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    // One fix, then the manager stops by itself (unless it is updating continuously). Without a
    // fix within OneFixTimeoutMs on the platform clock the delegate hears didFailWithError
    // (kCLErrorDomain, code 0) instead, and the request ends.
    void requestLocation();
    static constexpr qint64 OneFixTimeoutMs = 15000;
    bool isUpdating() const { return m_continuous || m_oneFix; }

    // The last fix delivered, or an invalid one.
    QGeoPositionInfo location() const { return m_location; }

private:
    void attach();
    void detach();
    void deliver(const QGeoPositionInfo& position);
    void fail(const Error& error);

    WeakDelegate<LocationManagerDelegate> m_delegate;
    double m_desiredAccuracy = AccuracyBest;
    double m_distanceFilter = DistanceFilterNone;
    bool m_authorizationRequested = false;
    bool m_continuous = false;
    bool m_oneFix = false;
    bool m_attached = false;
    quint64 m_oneFixTimeout = 0;
    QGeoPositionInfo m_location;
};

} // namespace platform
