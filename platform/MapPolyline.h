#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QRectF>
#include <QString>

namespace platform {

// A line on a map (the map kit's polyline overlay), through coordinates in the datum of the map
// view it is added to. Its points do not change once made.
class MapPolyline {
public:
    explicit MapPolyline(const QList<QGeoCoordinate>& coordinates, const QString& title = {})
        : m_coordinates(coordinates)
        , m_title(title)
    {
    }

    QList<QGeoCoordinate> coordinates() const { return m_coordinates; }
    qsizetype pointCount() const { return m_coordinates.size(); }
    QString title() const { return m_title; }

private:
    QList<QGeoCoordinate> m_coordinates;
    QString m_title;
};

} // namespace platform
