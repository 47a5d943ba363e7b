/*
 * Looks up the address of a coordinate through the map service and holds the geocoder that the
 * whole program shares. A coordinate is converted to the device datum for the query, and the
 * location in the answer is converted back to the caller's datum before the completion sees it.
 */
#include "platform/HttpReverseGeocoder.h"

#include "platform/MapServiceRequest.h"

#include <QJsonObject>

namespace platform {

namespace httpreversegeocoder {
std::shared_ptr<ReverseGeocoder>& sharedGeocoder()
{
    // Built on first use and returned by reference, so setShared() can replace the pointer in
    // place.
    static std::shared_ptr<ReverseGeocoder> geocoder = std::make_shared<HttpReverseGeocoder>();
    return geocoder;
}
} // namespace httpreversegeocoder

std::shared_ptr<ReverseGeocoder> ReverseGeocoder::shared()
{
    return httpreversegeocoder::sharedGeocoder();
}

void ReverseGeocoder::setShared(std::shared_ptr<ReverseGeocoder> geocoder)
{
    // Null puts a new map service geocoder back, so shared() does not return null. Holders of the
    // earlier one keep it alive.
    httpreversegeocoder::sharedGeocoder() = geocoder ? std::move(geocoder) : std::make_shared<HttpReverseGeocoder>();
}

ReverseGeocodeResult HttpReverseGeocoder::resultFromJson(const QJsonObject& result, CoordinateConverter::Datum datum)
{
    ReverseGeocodeResult parsed;
    // Missing or non-text fields become empty strings rather than failing the whole result.
    parsed.address = result.value(QStringLiteral("formatted_address")).toString();
    const QJsonObject component = result.value(QStringLiteral("addressComponent")).toObject();
    parsed.addressDetail.province = component.value(QStringLiteral("province")).toString();
    parsed.addressDetail.city = component.value(QStringLiteral("city")).toString();
    parsed.addressDetail.district = component.value(QStringLiteral("district")).toString();
    parsed.addressDetail.streetName = component.value(QStringLiteral("street")).toString();
    parsed.addressDetail.streetNumber = component.value(QStringLiteral("street_number")).toString();
    parsed.postalCode = result.value(QStringLiteral("postal_code")).toString();
    const QJsonObject location = result.value(QStringLiteral("location")).toObject();
    const QJsonValue lat = location.value(QStringLiteral("lat"));
    const QJsonValue lng = location.value(QStringLiteral("lng"));
    if (lat.isDouble() && lng.isDouble())
        parsed.location = CoordinateConverter::convert(QGeoCoordinate(lat.toDouble(), lng.toDouble()),
                                                       CoordinateConverter::Datum::Device, datum);
    return parsed;
}

bool HttpReverseGeocoder::reverseGeocode(const QGeoCoordinate& coordinate, CoordinateConverter::Datum datum,
                                         const QObject* context, Completion completion)
{
    // On false nothing is sent and the completion is not called, so the caller must handle this
    // case itself.
    if (!coordinate.isValid())
        return false;
    const QGeoCoordinate device = CoordinateConverter::convert(coordinate, datum, CoordinateConverter::Datum::Device);
    QUrlQuery query;
    // Fixed notation with six decimals, latitude first: 39.9 and 116.4 become
    // "39.900000,116.400000".
    query.addQueryItem(QStringLiteral("location"),
                       QStringLiteral("%1,%2").arg(device.latitude(), 0, 'f', 6).arg(device.longitude(), 0, 'f', 6));
    MapServiceRequest::send(
        QStringLiteral("geocoder/reverse"), query, context,
        [datum, completion = std::move(completion)](MapSearchErrorCode code, const QJsonObject& answer) {
            // An empty completion is allowed; the request is still sent and its answer dropped.
            if (!completion)
                return;
            if (code != MapSearchErrorCode::NoError) {
                completion({}, code);
                return;
            }
            completion(resultFromJson(answer.value(QStringLiteral("result")).toObject(), datum), code);
        });
    return true;
}

} // namespace platform
