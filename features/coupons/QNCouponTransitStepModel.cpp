/*
 * Reads the step records of a transit plan into values the map page can show. legsOfPlan() builds
 * one step per record, and the constructor gets the step's line from pathPoints(), whose ends take
 * precedence over the positions given in the record. Positions read from the JSON pass through
 * bd_decrypt() on the way in. Missing stop counts and names stay invalid variants, which the
 * getters turn into empty text so that callers can join them without checks.
 */
#include "features/coupons/QNCouponTransitStepModel.h"

#include "platform/CoordinateConverter.h"

#include <QJsonArray>

namespace qncoupontransitstep {

// A missing position reads as latitude 0, longitude 0 before the conversion, not as an invalid
// coordinate.
QGeoCoordinate locationOf(const QJsonValue& value)
{
    const QJsonObject location = value.toObject();
    return QNCouponTransitStepModel::bd_decrypt(QGeoCoordinate(location.value(QLatin1String("lat")).toDouble(),
                                                               location.value(QLatin1String("lng")).toDouble()));
}

// A present, non-null text or number as text; null otherwise.
QVariant presentValue(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return value.toDouble();
    return {};
}

} // namespace qncoupontransitstep

QGeoCoordinate QNCouponTransitStepModel::bd_encrypt(const QGeoCoordinate& coordinate)
{
    return platform::CoordinateConverter::shiftedToMapKit(coordinate);
}

QGeoCoordinate QNCouponTransitStepModel::bd_decrypt(const QGeoCoordinate& coordinate)
{
    return platform::CoordinateConverter::mapKitToShifted(coordinate);
}

QNCouponTransitStepModel::QNCouponTransitStepModel(const QJsonObject& dataDic)
    : m_distance(dataDic.value(QLatin1String("distance")).toVariant())
    , m_duration(dataDic.value(QLatin1String("duration")).toVariant())
    , m_type(dataDic.value(QLatin1String("type")).toVariant())
    , m_stepInstruction(strippingColourTags(dataDic.value(QLatin1String("stepInstruction")).toString()))
    , m_stop_num(qncoupontransitstep::presentValue(dataDic.value(QLatin1String("stop_num"))))
    , m_sname(qncoupontransitstep::presentValue(dataDic.value(QLatin1String("sname"))))
    , m_path(dataDic.value(QLatin1String("path")).toString())
{
    const QJsonValue vehicleValue = dataDic.value(QLatin1String("vehicle"));
    if (vehicleValue.isObject()) {
        const QJsonObject vehicle = vehicleValue.toObject();
        // The vehicle's count replaces the one from the step itself outright, so a vehicle without
        // a count clears it.
        m_stop_num = qncoupontransitstep::presentValue(vehicle.value(QLatin1String("stop_num")));
        m_start_name = vehicle.value(QLatin1String("start_name")).toString();
        m_end_name = vehicle.value(QLatin1String("end_name")).toString();
    }
    m_stepOriginLocation = qncoupontransitstep::locationOf(dataDic.value(QLatin1String("stepOriginLocation")));
    m_stepDestinationLocation =
        qncoupontransitstep::locationOf(dataDic.value(QLatin1String("stepDestinationLocation")));

    const QList<QGeoCoordinate> points = pathPoints(m_path);
    // A line needs two points. With fewer, the record's own positions stand and m_polyline stays
    // unset, which callers test for before drawing or placing pins.
    if (points.size() >= 2) {
        m_stepOriginLocation = points.first();
        m_stepDestinationLocation = points.last();
        m_polyline.emplace(points);
    }
}

QList<QGeoCoordinate> QNCouponTransitStepModel::pathPoints(const QString& path)
{
    QList<QGeoCoordinate> points;
    const QStringList pieces = path.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char(','));
        bool latitudeOk = false;
        bool longitudeOk = false;
        // Each piece holds longitude first, so "121.47,31.23;121.48,31.24" gives two points. A
        // piece without a comma has the same text as first and last part, so the size check below
        // is what rejects it. Pieces that do not parse are skipped and the rest are kept.
        const double latitude = parts.last().trimmed().toDouble(&latitudeOk);
        const double longitude = parts.first().trimmed().toDouble(&longitudeOk);
        if (parts.size() >= 2 && latitudeOk && longitudeOk)
            points.append(bd_decrypt(QGeoCoordinate(latitude, longitude)));
    }
    return points;
}

QList<QList<QNCouponTransitStepModel>> QNCouponTransitStepModel::legsOfPlan(const QJsonObject& plan)
{
    QList<QList<QNCouponTransitStepModel>> legs;
    for (const QJsonValue& legValue : plan.value(QLatin1String("steps")).toArray()) {
        QList<QNCouponTransitStepModel> leg;
        for (const QJsonValue& step : legValue.toArray()) {
            if (step.isObject())
                leg.append(QNCouponTransitStepModel(step.toObject()));
        }
        // A leg without usable steps is still added as an empty list, so leg positions match those
        // in the plan.
        legs.append(leg);
    }
    return legs;
}

QString QNCouponTransitStepModel::stop_num() const
{
    if (!m_stop_num.isValid())
        return QLatin1String("");
    // A numeric 3 is held as a double and still prints as "3", giving "3站地 " with the space that
    // parts it from the distance.
    return QStringLiteral("%1站地 ").arg(m_stop_num.toString());
}

QString QNCouponTransitStepModel::sname() const
{
    if (!m_sname.isValid())
        return QLatin1String("");
    return QLatin1Char('\n') + m_sname.toString();
}

QString QNCouponTransitStepModel::strippingColourTags(const QString& text)
{
    static const QLatin1String opening("<font color");
    QString cleaned = text;
    for (qsizetype at = cleaned.indexOf(opening, 0, Qt::CaseInsensitive); at >= 0;
         at = cleaned.indexOf(opening, 0, Qt::CaseInsensitive)) {
        // With no closing bracket the tag's end is unknown, so the text is cut where the tag
        // starts.
        const qsizetype end = cleaned.indexOf(QLatin1Char('>'), at);
        if (end < 0) {
            cleaned.truncate(at);
            break;
        }
        // Removes every copy of this exact tag at once, ignoring case. The copy just found is
        // among them, so each pass shortens the text and the loop ends.
        cleaned.remove(cleaned.mid(at, end - at + 1), Qt::CaseInsensitive);
    }
    // Closing tags go whichever opening tag they belonged to, including font tags without a
    // colour.
    cleaned.remove(QLatin1String("</font>"), Qt::CaseInsensitive);
    return cleaned;
}
