#pragma once

#include "platform/MapPolyline.h"

#include <QGeoCoordinate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// One step of a transit plan of the web direction service: display texts, its ends and its
// line, converted from the service's BD-09 to the system map's GCJ-02.
class QNCouponTransitStepModel {
public:
    QNCouponTransitStepModel() = default;
    explicit QNCouponTransitStepModel(const QJsonObject& dataDic);

    // GCJ-02 to BD-09 and back.
    static QGeoCoordinate bd_encrypt(const QGeoCoordinate& coordinate);
    static QGeoCoordinate bd_decrypt(const QGeoCoordinate& coordinate);

    // The points of a path ("lng,lat;lng,lat…", BD-09) on the system map; malformed points are
    // skipped.
    static QList<QGeoCoordinate> pathPoints(const QString& path);
    // The legs of a plan ("steps": a list of legs, each a list of alternative steps).
    static QList<QList<QNCouponTransitStepModel>> legsOfPlan(const QJsonObject& plan);

    QVariant distance() const { return m_distance; }
    QVariant duration() const { return m_duration; }
    QVariant type() const { return m_type; }
    // The instruction without its colour tags; "" when absent.
    QString stepInstruction() const { return m_stepInstruction; }
    // "%1站地 " with the stop count, or "".
    QString stop_num() const;
    // "\n" and the name, or "".
    QString sname() const;
    QString start_name() const { return m_start_name; }
    QString end_name() const { return m_end_name; }
    QString path() const { return m_path; }
    QGeoCoordinate stepOriginLocation() const { return m_stepOriginLocation; }
    QGeoCoordinate stepDestinationLocation() const { return m_stepDestinationLocation; }
    // The line through the path's points; none with fewer than two.
    const std::optional<platform::MapPolyline>& polyline() const { return m_polyline; }

    // Removes every "<font color…>" opening tag (to its ">", or to the end when none follows)
    // and every "</font>", ignoring letter case.
    static QString strippingColourTags(const QString& text);

private:
    QVariant m_distance;
    QVariant m_duration;
    QVariant m_type;
    QString m_stepInstruction;
    QVariant m_stop_num;
    QVariant m_sname;
    QString m_start_name;
    QString m_end_name;
    QString m_path;
    QGeoCoordinate m_stepOriginLocation;
    QGeoCoordinate m_stepDestinationLocation;
    std::optional<platform::MapPolyline> m_polyline;
};
