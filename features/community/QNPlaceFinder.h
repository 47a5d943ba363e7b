#pragma once

#include "platform/LocationManager.h"
#include "platform/ReverseGeocodeResult.h"

#include <QGeoCoordinate>
#include <QObject>
#include <functional>

// Finds where the device is and names the place: position updates until the first fix, one
// reverse geocoding of it at a time (later fixes wait), then the updates stop. The name follows
// the finder's naming rule; it is empty when nothing was found or the position could not be had.
class QNPlaceFinder : public QObject, public platform::LocationManagerDelegate {
    Q_OBJECT
public:
    using Found = std::function<void(const QString& name, const QGeoCoordinate& coordinate)>;

    enum class Naming {
        StreetOrName, // the street when the geocoder knows one, else the placemark's name
        Name, // the placemark's name (street and number)
    };

    explicit QNPlaceFinder(QObject* parent = nullptr, Naming naming = Naming::StreetOrName);

    Naming naming() const { return m_naming; }
    // The name of a place found under a naming rule.
    static QString nameOf(const platform::ReverseGeocodeResult& place, Naming naming);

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
    Naming m_naming;
    Found m_found;
    bool m_searching = false;
    bool m_lookingUp = false;
    quint64 m_search = 0;
};
