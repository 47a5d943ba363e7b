/*
 * Copies the listed fields of a shop object and derives lat and lon from its single "location"
 * text, which positionOf turns into numbers on request. Also formats the distance for display.
 */
#include "services/station/QNCouponShopModel.h"

QNCouponShopModel::QNCouponShopModel(const QJsonObject& dataDic)
    : m_fields(dataDic,
               {QLatin1String("name"), QLatin1String("distance"), QLatin1String("add"), QLatin1String("merchant_id"),
                QLatin1String("tel")})
{
    const QNJsonText location = QNJsonText::read(dataDic, QLatin1String("location"));
    // A missing or null location leaves lat and lon unset, so position() gives none.
    if (!location.hasValue())
        return;
    const auto [latitude, longitude] = splitLocation(location.text());
    m_fields.setText(QLatin1String("lat"), latitude);
    m_fields.setText(QLatin1String("lon"), longitude);
}

std::pair<QString, QString> QNCouponShopModel::splitLocation(const QString& location)
{
    const qsizetype comma = location.indexOf(QLatin1Char(','));
    // "106.5,29.6" gives ("29.6", "106.5"): the order is swapped so that latitude comes first.
    return {location.mid(location.lastIndexOf(QLatin1Char(',')) + 1), comma < 0 ? location : location.left(comma)};
}

QString QNCouponShopModel::distanceText() const
{
    // Empty or non-numeric text converts to 0 and shows as "0m"; "1000" still gives "1000m", while
    // "1530" gives "1.53km".
    const float metres = distance().toFloat();
    if (metres <= 1000.0f)
        return QString::asprintf("%.0fm", double(metres));
    return QString::asprintf("%.2fkm", double(metres / 1000.0f));
}

std::optional<std::pair<double, double>> QNCouponShopModel::positionOf(const QString& latitudeText,
                                                                       const QString& longitudeText)
{
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = latitudeText.trimmed().toDouble(&latitudeOk);
    const double longitude = longitudeText.trimmed().toDouble(&longitudeOk);
    if (!latitudeOk || !longitudeOk)
        return std::nullopt;
    return std::make_pair(latitude, longitude);
}
