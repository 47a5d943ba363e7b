// The datums: device → shifted → map kit and back, a real shift in between, and the Mercator
// map points and distances built on them.
#include "platform/CoordinateConverter.h"
#include "platform/MapGeometry.h"

#include <gtest/gtest.h>

using namespace platform;
using Datum = CoordinateConverter::Datum;

TEST(CoordinateConverter, EveryPairOfDatumsRoundTripsAndShiftsForReal)
{
    const QList<QGeoCoordinate> places = {QGeoCoordinate(24.5, 118.1), QGeoCoordinate(39.9087, 116.3975),
                                          QGeoCoordinate(22.3, 114.17), QGeoCoordinate(31.23, 121.47)};
    const struct {
        Datum from;
        Datum to;
        double toleranceMetres;
    } pairs[] = {
        {Datum::Device, Datum::Shifted, 0.001},
        {Datum::Shifted, Datum::MapKit, 1.0},
        {Datum::Device, Datum::MapKit, 1.0},
        {Datum::MapKit, Datum::Device, 1.0},
    };
    for (const QGeoCoordinate& place : places) {
        for (const auto& pair : pairs) {
            const QGeoCoordinate there = CoordinateConverter::convert(place, pair.from, pair.to);
            // Each step moves the point by a real amount, yet stays in the same neighbourhood.
            const double moved = MapGeometry::metersBetweenCoordinates(place, there);
            EXPECT_GT(moved, 50) << place.toString().toStdString();
            EXPECT_LT(moved, 2000) << place.toString().toStdString();
            const QGeoCoordinate back = CoordinateConverter::convert(there, pair.to, pair.from);
            EXPECT_LT(MapGeometry::metersBetweenCoordinates(place, back), pair.toleranceMetres)
                << place.toString().toStdString();
        }
    }
    // The map kit's shift is the shifted datum's plus its own.
    const QGeoCoordinate city(24.5, 118.1);
    const QGeoCoordinate viaShifted = CoordinateConverter::shiftedToMapKit(CoordinateConverter::deviceToShifted(city));
    EXPECT_EQ(CoordinateConverter::deviceToMapKit(city), viaShifted);
    EXPECT_EQ(CoordinateConverter::convert(city, Datum::MapKit, Datum::MapKit), city);
    EXPECT_FALSE(CoordinateConverter::convert(QGeoCoordinate(), Datum::Device, Datum::MapKit).isValid());
}

TEST(MapGeometry, MercatorPointsAndDistances)
{
    // The world's corners and middle.
    EXPECT_DOUBLE_EQ(MapGeometry::mapPointForCoordinate(QGeoCoordinate(0, 0)).x(), MapGeometry::WorldSize / 2);
    EXPECT_NEAR(MapGeometry::mapPointForCoordinate(QGeoCoordinate(0, 0)).y(), MapGeometry::WorldSize / 2, 1e-6);
    EXPECT_NEAR(MapGeometry::mapPointForCoordinate(QGeoCoordinate(MapGeometry::MaximumLatitude, -180)).y(), 0, 1e-3);
    for (const QGeoCoordinate& c :
         {QGeoCoordinate(24.5, 118.1), QGeoCoordinate(-33.9, 18.4), QGeoCoordinate(60, -150)}) {
        const QGeoCoordinate back = MapGeometry::coordinateForMapPoint(MapGeometry::mapPointForCoordinate(c));
        EXPECT_NEAR(back.latitude(), c.latitude(), 1e-9);
        EXPECT_NEAR(back.longitude(), c.longitude(), 1e-9);
    }
    // One degree of latitude is about 111 km; map points measure the same.
    const QGeoCoordinate a(24.0, 118.0), b(25.0, 118.0);
    EXPECT_NEAR(MapGeometry::metersBetweenCoordinates(a, b), 111195, 50);
    EXPECT_NEAR(MapGeometry::metersBetweenMapPoints(MapGeometry::mapPointForCoordinate(a),
                                                    MapGeometry::mapPointForCoordinate(b)),
                MapGeometry::metersBetweenCoordinates(a, b), 1e-6);
    // At zoom 20 one map point is one screen point.
    EXPECT_DOUBLE_EQ(MapGeometry::scaleForZoomLevel(20), 1.0);
    EXPECT_DOUBLE_EQ(MapGeometry::scaleForZoomLevel(18), 0.25);
}
