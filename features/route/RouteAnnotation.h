#pragma once

#include "platform/PointAnnotation.h"

// A marker of the route step page: its kind (0 start, 1 end, 3 transit step, 4 driving or
// walking step, 5 driving way point) and the rotation of its image in degrees.
class RouteAnnotation : public platform::PointAnnotation {
    Q_OBJECT
public:
    enum Type { Start = 0, End = 1, TransitStep = 3, RouteStep = 4, WayPoint = 5 };

    RouteAnnotation(int type, const QGeoCoordinate& coordinate, const QString& title, int degree = 0)
        : platform::PointAnnotation(coordinate, title)
        , m_type(type)
        , m_degree(degree)
    {
    }

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int degree() const { return m_degree; }
    void setDegree(int degree) { m_degree = degree; }

private:
    int m_type = Start;
    int m_degree = 0;
};
