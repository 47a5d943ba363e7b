#pragma once

#include "platform/LocationManager.h"

#include <QGeoCoordinate>
#include <QObject>
#include <functional>

// Finds where the device is and names the place: position updates until the first fix, one
// reverse geocoding of it at a time (later fixes wait), then the updates stop. The name is the
// street when the geocoder knows one, else the place's name; empty when nothing was found or the
// position could not be had.
class QNPlaceFinder : public QObject, public platform::LocationManagerDelegate {
    Q_OBJECT
public:
    using Found = std::function<void(const QString& name, const QGeoCoordinate& coordinate)>;

    explicit QNPlaceFinder(QObject* parent = nullptr);

    // The device can give its position.
    static bool locationServicesEnabled();

    // Starts a search; found runs once with its outcome unless stop() comes first.
    void start(Found found);
    void stop();
    bool isSearching() const { return m_searching; }
    bool isLookingUp() const { return m_lookingUp; }

    void didUpdateLocations(platform::LocationManager* manager, const QList<QGeoPositionInfo>& locations) override;
    void didFailWithError(platform::LocationManager* manager, const platform::Error& error) override;

private:
    void finish(quint64 search, const QString& name, const QGeoCoordinate& coordinate);

    platform::LocationManager* m_locationManager;
    Found m_found;
    bool m_searching = false;
    bool m_lookingUp = false;
    quint64 m_search = 0;
};
