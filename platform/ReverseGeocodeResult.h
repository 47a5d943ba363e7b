#pragma once

#include <QGeoCoordinate>
#include <QString>

namespace platform {

// The parts of an address.
struct AddressComponent {
    QString province;
    QString city;
    QString district;
    QString streetName;
    QString streetNumber;
};

// What reverse geocoding found for a coordinate: the whole address, its parts, the point it
// stands for (in the asker's datum) and the system geocoder's placemark fields made from them.
struct ReverseGeocodeResult {
    QString address;
    AddressComponent addressDetail;
    QGeoCoordinate location;
    QString postalCode;

    QString city() const { return addressDetail.city; }
    // Placemark fields: the name (street and number), the street, the district, the city, the
    // province.
    QString name() const { return addressDetail.streetName + addressDetail.streetNumber; }
    QString thoroughfare() const { return addressDetail.streetName; }
    QString subThoroughfare() const { return addressDetail.streetNumber; }
    QString subLocality() const { return addressDetail.district; }
    QString locality() const { return addressDetail.city; }
    QString administrativeArea() const { return addressDetail.province; }
};

} // namespace platform
