#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

namespace platform {

// A point on a map (the map kit's annotation): a coordinate, in the datum of the map view it is
// shown on, with a title and a subtitle. Maps hold annotations by shared pointer and follow
// coordinateChanged(); subclasses give their own title and subtitle.
class MapAnnotation : public QObject {
    Q_OBJECT
public:
    explicit MapAnnotation(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    explicit MapAnnotation(const QGeoCoordinate& coordinate)
        : m_coordinate(coordinate)
    {
    }

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate& coordinate);

    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }

signals:
    void coordinateChanged();

private:
    QGeoCoordinate m_coordinate;
};

} // namespace platform
