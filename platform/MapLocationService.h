#pragma once

#include "platform/CoordinateConverter.h"
#include "platform/Error.h"
#include "platform/UserLocation.h"
#include "platform/WeakDelegate.h"

#include <QObject>

namespace platform {

class MapLocationService;

// What the map kit's location service tells its delegate (main thread).
class MapLocationServiceDelegate {
public:
    virtual ~MapLocationServiceDelegate() = default;
    virtual void willStartLocatingUser(MapLocationService* service) { Q_UNUSED(service); }
    virtual void didStopLocatingUser(MapLocationService* service) { Q_UNUSED(service); }
    virtual void didUpdateUserLocation(MapLocationService* service, const UserLocation& userLocation)
    {
        Q_UNUSED(service);
        Q_UNUSED(userLocation);
    }
    virtual void didUpdateUserHeading(MapLocationService* service, const UserLocation& userLocation)
    {
        Q_UNUSED(service);
        Q_UNUSED(userLocation);
    }
    virtual void didFailToLocateUserWithError(MapLocationService* service, const Error& error)
    {
        Q_UNUSED(service);
        Q_UNUSED(error);
    }
};

// The map kit's location service: the user's position and heading from the device's position
// source, each fix converted once into the service's datum (the map kit's unless set). Taking
// the delegate away does not stop it: fixes keep arriving and reach nobody until a delegate is
// set again. Without a source the delegate hears didFailToLocateUserWithError on the next turn
// of the main loop.
class MapLocationService : public QObject {
    Q_OBJECT
public:
    explicit MapLocationService(QObject* parent = nullptr);
    ~MapLocationService() override;

    MapLocationServiceDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MapLocationServiceDelegate* delegate) { m_delegate.set(delegate); }

    CoordinateConverter::Datum datum() const { return m_datum; }
    void setDatum(CoordinateConverter::Datum datum) { m_datum = datum; }

    void startUserLocationService();
    void stopUserLocationService();
    bool isRunning() const { return m_running; }

    UserLocation userLocation() const { return m_userLocation; }

signals:
    void userLocationUpdated(const platform::UserLocation& userLocation);

private:
    void positionUpdated(const QGeoPositionInfo& position);

    WeakDelegate<MapLocationServiceDelegate> m_delegate;
    CoordinateConverter::Datum m_datum = CoordinateConverter::Datum::MapKit;
    bool m_running = false;
    UserLocation m_userLocation;
};

} // namespace platform
