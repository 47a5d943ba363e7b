#pragma once

#include <QGeoCoordinate>
#include <QString>

// One point of the location page: where it is, its texts, and whether it is the centre or the
// user's own position.
class QNCoorModel {
public:
    QGeoCoordinate coor;
    QString title;
    QString subtitle;
    QString phoneNumber;
    QString urlString;
    bool isCenter = false;
    bool isCurrentLocation = false;
};
